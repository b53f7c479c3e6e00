// Scripted twins of the help viewer and the address launcher: they record every request and
// answer launches from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/help_viewer.h"
#include "platform/url_launcher.h"

namespace merro {

struct HelpRequest {
  enum class Kind { Contents, Index, Topic, Close };
  Kind kind;
  std::string helpFile;  // empty for Close
  std::string argument;  // the partial key or the topic
  bool operator==(const HelpRequest&) const = default;
};

class ScriptedHelpViewer final : public HelpViewer {
 public:
  std::vector<HelpRequest> requests;
  bool open = false;

  void ShowContents(const std::string& helpFile) override {
    requests.push_back({HelpRequest::Kind::Contents, helpFile, {}});
    open = true;
  }
  void ShowIndex(const std::string& helpFile, const std::string& partialKey) override {
    requests.push_back({HelpRequest::Kind::Index, helpFile, partialKey});
    open = true;
  }
  void ShowTopic(const std::string& helpFile, const std::string& topic) override {
    requests.push_back({HelpRequest::Kind::Topic, helpFile, topic});
    open = true;
  }
  void Close() override {
    requests.push_back({HelpRequest::Kind::Close, {}, {}});
    open = false;
  }
};

class ScriptedUrlLauncher final : public UrlLauncher {
 public:
  // Answers for the coming launches, in order; with none left, every launch succeeds.
  std::deque<bool> answers;
  std::vector<std::string> opened;  // every address asked for, in order

  bool Open(const std::string& url) override {
    opened.push_back(url);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace merro
