// The Help menu's commands.
#include "help/help_commands.h"

#include "engine/engine.h"
#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "game/level_run.h"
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
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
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

std::string HelpFilePath(const std::string& programDir) { return programDir + kHelpFileName; }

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

void VisitWebSite(Ui& ui, UrlLauncher& launcher, const std::string& address) {
  if (!OpenBrowser(launcher, address)) TellFailure(ui, text::kBrowserFailed);
}

void EmailAuthor(Ui& ui, UrlLauncher& launcher, const std::string& address) {
  if (!OpenMail(launcher, address, "")) TellFailure(ui, text::kMailFailed);
}

void AboutCommand(GameContext& program, UrlLauncher& launcher, const LinkTargets& links) {
  if (program.engine.moveState() == MoveState::Waiting) {
    program.ui.Beep();
    return;
  }
  AboutBox about(BuiltVersion(), links.webSite, links.email);
  about.Load(program.ui);
  Ui& ui = program.ui;
  about.onWebLink = [&ui, &launcher, &links] { VisitWebSite(ui, launcher, links.webSite); };
  about.onMailLink = [&ui, &launcher, &links] { EmailAuthor(ui, launcher, links.email); };
  SuspendForDialog(program);
  program.ui.RunModal(about);
  SuspendForDialog(program);
}

void HelpMenuCommand(GameContext& program, const std::string& name) {
  const std::string helpFile = HelpFilePath(program.game.ProgramDir);
  static const LinkTargets links = BuiltLinkTargets();
  if (program.helpViewer) {
    if (name == "contents") HelpContents(*program.helpViewer, helpFile);
    if (name == "Search") SearchHelp(*program.helpViewer, helpFile);
  }
  if (program.urlLauncher) {
    if (name == "Wsite") VisitWebSite(program.ui, *program.urlLauncher, links.webSite);
    if (name == "EAuthor") EmailAuthor(program.ui, *program.urlLauncher, links.email);
    if (name == "aboutm") AboutCommand(program, *program.urlLauncher, links);
  }
}

}  // namespace merro
