// Opening a web or mail address with the user's own browser or mail program, the freedesktop
// way: the default handler of the address's scheme, as xdg-open finds it.
#pragma once

#include <string>

namespace merro {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // Hands `url` ("https://…", "mailto:…") to its handler; false when no handler could be started.
  virtual bool Open(const std::string& url) = 0;
};

// The launcher of this system: runs `opener` (xdg-open) with the address as its one argument.
// The opener's exit status tells whether a handler was started; an opener that is still running
// after `patienceSeconds` has started one and waits for it, which counts as success.
class XdgUrlLauncher final : public UrlLauncher {
 public:
  explicit XdgUrlLauncher(std::string opener = "xdg-open", double patienceSeconds = 5.0)
      : opener_(std::move(opener)), patienceSeconds_(patienceSeconds) {}
  bool Open(const std::string& url) override;

 private:
  std::string opener_;
  double patienceSeconds_;
};

}  // namespace merro
