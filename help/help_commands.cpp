// The Help menu's commands.
#include "help/help_commands.h"

#include "game/game_flow_messages.h"
#include "help/about_box.h"
#include "help/build_config.h"
#include "help/help_messages.h"
#include "help/help_topics.h"

namespace merro {

namespace {

// Percent-encodes every byte but the unreserved characters of an address.
std::string PercentEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned because a negative `char` would make `c >> 4` a negative index
  // into `kHex`.
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte comes first: 0xE9 gives 14 and 9, so "%E9", and a space gives
      // "%20".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void TellFailure(Ui& ui, const char* message) {
  ui.MessageBox(message, Buttons::Ok, Icon::Exclamation, text::kProgramTitle);
}

}  // namespace

LinkTargets BuiltLinkTargets() { return {build::kWebSite, build::kEmail}; }

std::string BuiltVersion() { return build::kVersion; }

// The two parts are joined as they are, so `programDir` must already end with its separator.
std::string HelpFilePath(const std::string& programDir) { return programDir + kHelpFileName; }

// Only the subject is encoded; the address goes in unchanged. The subject "a b" gives
// "?subject=a%20b", and an empty one adds nothing after the address.
std::string MailtoUrl(const std::string& address, const std::string& subject) {
  std::string url = "mailto:" + address;
  if (!subject.empty()) url += "?subject=" + PercentEncoded(subject);
  return url;
}

bool OpenBrowser(UrlLauncher& launcher, const std::string& address) {
  return launcher.Open(address);
}

bool OpenMail(UrlLauncher& launcher, const std::string& address, const std::string& subject) {
  return launcher.Open(MailtoUrl(address, subject));
}

void HelpContents(HelpViewer& viewer, const std::string& helpFile) {
  viewer.ShowContents(helpFile);
}

void SearchHelp(HelpViewer& viewer, const std::string& helpFile) { viewer.ShowIndex(helpFile, ""); }

void ShowContextHelp(HelpViewer& viewer, const std::string& helpFile, int helpContext) {
  viewer.ShowTopic(helpFile, HelpTopicOfContext(helpContext));
}

// The player hears of it only when the launcher returns false; a success shows nothing.
void VisitWebSite(Ui& ui, UrlLauncher& launcher, const std::string& address) {
  if (!OpenBrowser(launcher, address)) TellFailure(ui, text::kBrowserFailed);
}

void EmailAuthor(Ui& ui, UrlLauncher& launcher, const std::string& address) {
  if (!OpenMail(launcher, address, "")) TellFailure(ui, text::kMailFailed);
}

// While a move is `Waiting`, the command only beeps and leaves before the pause is touched.
void AboutCommand(Ui& ui, DialogPause& pause, MoveState moveState, UrlLauncher& launcher,
                  const LinkTargets& links) {
  if (moveState == MoveState::Waiting) {
    ui.Beep();
    return;
  }
  AboutBox about(BuiltVersion(), links.webSite, links.email);
  about.Load(ui);
  // The handlers hold references, which is enough because `about` is local and they go with it
  // when the command returns.
  about.onWebLink = [&ui, &launcher, &links] { VisitWebSite(ui, launcher, links.webSite); };
  about.onMailLink = [&ui, &launcher, &links] { EmailAuthor(ui, launcher, links.email); };
  // The same call is made before and after the modal run. A return added between the two would
  // leave out the second.
  pause.SuspendForDialog();
  ui.RunModal(about);
  pause.SuspendForDialog();
}

void HelpMenuCommand(const HelpServices& help, const std::string& name) {
  const std::string helpFile = HelpFilePath(help.programDir);
  // Built on the first call and kept for the whole program, so the references to it stay valid.
  static const LinkTargets links = BuiltLinkTargets();
  // Without a viewer or a launcher its commands do nothing and report nothing, as does an unknown
  // name. Names must match exactly, including capitals: "Search" but "contents".
  if (help.viewer) {
    if (name == "contents") HelpContents(*help.viewer, helpFile);
    if (name == "Search") SearchHelp(*help.viewer, helpFile);
  }
  if (help.launcher) {
    if (name == "Wsite") VisitWebSite(help.ui, *help.launcher, links.webSite);
    if (name == "EAuthor") EmailAuthor(help.ui, *help.launcher, links.email);
    if (name == "aboutm") AboutCommand(help.ui, help.pause, help.moveState, *help.launcher, links);
  }
}

}  // namespace merro
