// The game's program: the Qt windows and SDL sound around the core, and the start-up sequence.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "frontend/about_view.h"
#include "frontend/editor_views.h"
#include "frontend/generate_dialog_view.h"
#include "frontend/help_window.h"
#include "frontend/levels_dialog_view.h"
#include "frontend/main_window_view.h"
#include "frontend/qt_board.h"
#include "frontend/qt_convert.h"
#include "frontend/qt_ui.h"
#include "frontend/random_dialog_view.h"
#include "frontend/shift_dialog_view.h"
#include "frontend/side_windows.h"
#include "game/centring.h"
#include "game/game_flow_messages.h"
#include "game/startup.h"
#include "game/window_layout.h"
#include "help/about_box.h"
#include "help/help_commands.h"
#include "platform/clock.h"
#include "platform/data_dir.h"
#include "platform/instance_lock.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/url_launcher.h"

namespace {

constexpr int kSplashWidth = 606;
constexpr int kSplashHeight = 203;

// The directory of the program file, ending in "/".
std::string ProgramDirectory() {
  std::string dir = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The command line's text after the program name, as one file name.
std::string ArgumentText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit fails the write with EFBIG, which is told like a full disk, instead of
  // ending the program half way through a save or a recorded move.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  // The program ends when its main window closes, whatever other windows are still up.
  app.setQuitOnLastWindowClosed(false);

  const std::string executableDir = ProgramDirectory();
  const merro::ProgramLocation location =
      merro::LocateProgram(executableDir, merro::UserDataDirectory());
  const std::string& programDir = location.dataDir;
  merro::qt::QtUi ui(programDir);
  const std::string& writableDir = location.writableDir;
  merro::MakeDirectories(writableDir);
  const merro::InstanceLock lock(writableDir);
  if (!lock.Acquired()) {
    ui.MessageBox(merro::text::kAlreadyOpen, merro::Buttons::Ok, merro::Icon::Information,
                  merro::text::kProgramTitle);
    return 0;
  }
  QApplication::setWindowIcon(QIcon(merro::qt::ToQString(programDir + "merrozot.bmp")));

  merro::SystemClock clock;
  merro::sdl::SdlSound sound;
  merro::qt::QtBoard board(programDir + "mark.bmp");
  merro::qt::InstallEditorViews(ui, board);
  merro::qt::InstallRandomDialogView(ui);
  merro::qt::InstallGenerateDialogView(ui);
  merro::qt::InstallShiftDialogView(ui);
  merro::qt::InstallLevelsDialogView(ui);
  merro::Program program(merro::Platform{ui, clock, sound, board}, programDir, writableDir);
  program.game.CommandLineGame = ArgumentText(argc, argv);
  program.game.ExecutableDir = executableDir;
  // The player's progress is the user's, wherever the program and its games lie.
  program.progress.dir = merro::UserDataDirectory();

  // The Help menu: the help window, the user's browser and mail program, the About box.
  merro::qt::QtHelpViewer helpViewer(writableDir);
  merro::XdgUrlLauncher launcher;
  program.helpViewer = &helpViewer;
  program.urlLauncher = &launcher;
  helpViewer.onExternalLink = [&ui, &launcher](const std::string& url) {
    merro::VisitWebSite(ui, launcher, url);
  };
  ui.onHelpKey = [&helpViewer, &programDir](int context) {
    merro::ShowContextHelp(helpViewer, merro::HelpFilePath(programDir), context);
  };
  ui.views.RegisterFactory<merro::AboutBox, merro::qt::AboutView>(
      [&ui, icon = programDir + "merrozot.bmp"](merro::AboutBox& about) {
        return std::make_unique<merro::qt::AboutView>(about, ui, icon);
      });

  // The main window and the background are loaded hidden; the splash comes first.
  program.mero.window.SetVisible(false);
  program.backgnd.SetVisible(false);
  merro::qt::MainWindowView mainWindow(program, board);
  // The shutdown has saved everything, so the program ends at once, also when the close came
  // while a move or the level card's wait was letting events through.
  mainWindow.onClosed = [] {
    std::fflush(nullptr);
    std::_Exit(0);
  };
  ui.SetOwner(&mainWindow);
  ui.onKeySharingWindow = [&mainWindow](QWidget& window) { mainWindow.ShareKeys(window); };
  merro::qt::BackgroundWindow background(program, programDir + "Tbackg.bmp");
  const std::string splashPicture = programDir + "Intro256.bmp";
  merro::qt::IntroWindow intro(program, splashPicture);
  if (!intro.HasPicture())
    ui.MessageBox(std::string(merro::text::kNoSplashPicture) + "\r" + splashPicture,
                  merro::Buttons::Ok, merro::Icon::Exclamation, merro::text::kProgramTitle);

  program.Intro.Resize(kSplashWidth, kSplashHeight);
  program.Intro.Move(merro::ScreenCentreLeft(ui, kSplashWidth),
                     merro::ScreenCentreTop(ui, kSplashHeight));
  program.Intro.SetVisible(true);
  QCoreApplication::processEvents();

  if (!merro::MainWindowLoad(program)) return 0;
  merro::SplashStarted(program);
  merro::SplashWait(program);
  // The wait ends with the splash closed; close it here if it is somehow still up.
  if (!program.mero.window.Visible()) merro::SplashClose(program);
  program.Intro.SetVisible(false);
  program.mero.window.SetVisible(true);
  const int result = app.exec();
  // The kept windows of the editor and the Random dialog go before the models they show.
  ui.Unload(program.editor.window);
  ui.Unload(program.editor.tool);
  ui.Unload(*program.randomDialog);
  ui.Unload(*program.generateDialog);
  ui.onKeySharingWindow = nullptr;
  ui.SetOwner(nullptr);
  return result;
}
