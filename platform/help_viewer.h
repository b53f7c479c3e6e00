// The help viewer the Help menu and the dialogs' help keys open: the program's compressed help
// file shown at its contents, its index and search, or one topic; closed when the program ends.
#pragma once

#include <string>

namespace merro {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;

  // Each call names the help file to show; a viewer that cannot read it says so itself.
  virtual void ShowContents(const std::string& helpFile) = 0;
  // The index, with the entries that start with `partialKey` (all of them when it is empty),
  // and the full-text search beside it.
  virtual void ShowIndex(const std::string& helpFile, const std::string& partialKey) = 0;
  // One topic by its page name ("pass-codes").
  virtual void ShowTopic(const std::string& helpFile, const std::string& topic) = 0;
  // Closes the viewer if it is open.
  virtual void Close() = 0;
};

}  // namespace merro
