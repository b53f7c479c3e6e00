// The Help menu's commands: Contents, Search Help, Visit Web Site, Email Author and About, each
// with the services it works through passed in.
#pragma once

#include <string>

#include "engine/engine.h"
#include "game/dialog_pause.h"
#include "platform/help_viewer.h"
#include "platform/ui.h"
#include "platform/url_launcher.h"

namespace merro {

// The two addresses of the Help menu and the About box.
struct LinkTargets {
  std::string webSite;
  std::string email;
};
// The addresses and the version the build was configured with.
LinkTargets BuiltLinkTargets();
std::string BuiltVersion();

// The help file of a program directory.
std::string HelpFilePath(const std::string& programDir);

// "mailto:" and the address, then "?subject=" and the subject (its reserved characters
// percent-encoded) only when there is a subject.
std::string MailtoUrl(const std::string& address, const std::string& subject);

// The open-browser and open-mail operations: true when the program was started.
bool OpenBrowser(UrlLauncher& launcher, const std::string& address);
bool OpenMail(UrlLauncher& launcher, const std::string& address, const std::string& subject);

// `contents` and `Search`.
void HelpContents(HelpViewer& viewer, const std::string& helpFile);
void SearchHelp(HelpViewer& viewer, const std::string& helpFile);
// A dialog's help key: the topic of its help context.
void ShowContextHelp(HelpViewer& viewer, const std::string& helpFile, int helpContext);

// `Wsite` and `EAuthor`, and the About box's link labels: a failure is told in a message box.
void VisitWebSite(Ui& ui, UrlLauncher& launcher, const std::string& address);
void EmailAuthor(Ui& ui, UrlLauncher& launcher, const std::string& address);

// `aboutm`: only a beep while a move waits for events (`moveState`); otherwise the About box,
// modal, with a running level paused for its time.
void AboutCommand(Ui& ui, DialogPause& pause, MoveState moveState, UrlLauncher& launcher,
                  const LinkTargets& links);

// What the Help menu works through: the program's help viewer and launcher (a command whose
// service is missing does nothing), the program directory that holds the help file, and what
// the About box needs.
struct HelpServices {
  Ui& ui;
  DialogPause& pause;
  HelpViewer* viewer;
  UrlLauncher* launcher;
  const std::string& programDir;
  MoveState moveState;
};

// A Help menu command by its item's name ("contents", "Search", "Wsite", "EAuthor", "aboutm"),
// with the built link targets.
void HelpMenuCommand(const HelpServices& help, const std::string& name);

}  // namespace merro
