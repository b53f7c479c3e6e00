// The Help menu's commands through the scripted platform: the help viewer's requests, the
// launches of the browser and the mail program with their failure messages, and the About box.
#include "help/help_commands.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/startup.h"
#include "help/about_box.h"
#include "help/help_messages.h"
#include "help/help_topics.h"
#include "level_run_fixture.h"
#include "testing/scripted_help.h"

namespace merro {
namespace {

// Gives the program a scripted help viewer and URL launcher in place of the platform's, so that a
// test runs a menu command and then reads what was requested, opened or shown. The program holds
// only pointers to the two, which lets a test take a service away by setting its pointer to null.
class HelpCommandsTest : public LevelRunTest {
 protected:
  HelpCommandsTest() {
    p().helpViewer = &viewer;
    p().urlLauncher = &launcher;
  }
  // The name is appended without a separator, so the directory path has to end with one.
  std::string HelpFile() const { return dir.Path() + "Mero.qch"; }

  ScriptedHelpViewer viewer;
  ScriptedUrlLauncher launcher;
};

TEST_F(HelpCommandsTest, ContentsAndSearchOpenTheHelpFileOfTheProgramDirectory) {
  ASSERT_TRUE(p().RunCommand("contents"));
  ASSERT_TRUE(p().RunCommand("Search"));
  const std::vector<HelpRequest> expected = {
      {HelpRequest::Kind::Contents, HelpFile(), ""},
      {HelpRequest::Kind::Index, HelpFile(), ""},  // an empty partial key: the whole index
  };
  EXPECT_EQ(viewer.requests, expected);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HelpCommandsTest, TheShutdownClosesTheHelpViewer) {
  // Opens the viewer first, so that the shutdown has something to close; the Close request is then
  // the last one recorded, after that of the contents.
  p().RunCommand("contents");
  Shutdown(p());
  ASSERT_FALSE(viewer.requests.empty());
  EXPECT_EQ(viewer.requests.back().kind, HelpRequest::Kind::Close);
  EXPECT_FALSE(viewer.open);
}

TEST_F(HelpCommandsTest, TheDialogsHelpContextsOpenTheirOwnTopics) {
  struct Case {
    int context;
    std::string topic;
  };
  // Contexts without a topic of their own, here 0 and 42, fall back to the index page.
  for (const Case& c :
       {Case{kPassCodeHelpContext, "pass-codes"}, Case{kPasswordHelpContext, "game-password"},
        Case{0, "index"}, Case{42, "index"}}) {
    viewer.requests.clear();
    ShowContextHelp(viewer, HelpFile(), c.context);
    ASSERT_EQ(viewer.requests.size(), 1u);
    EXPECT_EQ(viewer.requests[0], (HelpRequest{HelpRequest::Kind::Topic, HelpFile(), c.topic}))
        << "context " << c.context;
  }
}

TEST_F(HelpCommandsTest, TheLinksOpenTheBuiltAddressesAndTellEveryFailure) {
  const LinkTargets links = BuiltLinkTargets();
  // The cases below compare against these same values, so an empty one would let them pass without
  // any real address.
  ASSERT_FALSE(links.webSite.empty());
  ASSERT_FALSE(links.email.empty());
  struct Case {
    const char* command;
    bool launched;
    std::string url;
    std::vector<std::string> messages;
  };
  // Each command runs once with a launch that succeeds and once with one that fails: the address
  // opened is the same, and only the failure adds a message.
  const std::vector<Case> cases = {
      {"Wsite", true, links.webSite, {}},
      {"Wsite", false, links.webSite, {text::kBrowserFailed}},
      {"EAuthor", true, "mailto:" + links.email, {}},
      {"EAuthor", false, "mailto:" + links.email, {text::kMailFailed}},
  };
  for (const Case& c : cases) {
    launcher.opened.clear();
    launcher.answers = {c.launched};
    ui.messages.clear();
    ASSERT_TRUE(p().RunCommand(c.command));
    EXPECT_EQ(launcher.opened, std::vector<std::string>{c.url}) << c.command;
    EXPECT_EQ(ui.MessageTexts(), c.messages) << c.command << " launched " << c.launched;
    for (const ShownMessage& m : ui.messages) {
      EXPECT_EQ(m.buttons, Buttons::Ok);
      EXPECT_EQ(m.icon, Icon::Exclamation);
      EXPECT_EQ(m.title, "Merro Zot");
    }
  }
}

// An empty subject leaves out the whole "?subject=" part. In a subject, a blank becomes %20, &
// becomes %26, = becomes %3D and # becomes %23.
TEST(MailtoUrl, CarriesASubjectOnlyWhenThereIsOne) {
  EXPECT_EQ(MailtoUrl("author@merrozot.net", ""), "mailto:author@merrozot.net");
  EXPECT_EQ(MailtoUrl("a@b.c", "Level 7"), "mailto:a@b.c?subject=Level%207");
  // The characters that would end the subject or start another field stay part of it.
  EXPECT_EQ(MailtoUrl("a@b.c", "x&cc=y#z"), "mailto:a@b.c?subject=x%26cc%3Dy%23z");
}

// RunCommand still returns true here, so its result alone doesn't show that a command had an
// effect; the empty message and dialog lists show that nothing happened.
TEST_F(HelpCommandsTest, WithoutItsServicesTheHelpMenuDoesNothing) {
  p().helpViewer = nullptr;
  p().urlLauncher = nullptr;
  for (const char* command : {"contents", "Search", "Wsite", "EAuthor", "aboutm"})
    EXPECT_TRUE(p().RunCommand(command)) << command;
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.modalRuns.empty());
}

TEST_F(HelpCommandsTest, AboutWhileAMoveWaitsForEventsOnlyBeeps) {
  p().engine.SetMoveState(MoveState::Waiting);
  ASSERT_TRUE(p().RunCommand("aboutm"));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(ui.modalRuns.empty());

  p().engine.SetMoveState(MoveState::Idle);
  p().RunCommand("aboutm");
  // The count runs on from the first attempt, so a value still at 1 means the second one did not
  // beep.
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(ui.modalRuns, std::vector<std::string>{"About"});
}

TEST_F(HelpCommandsTest, AboutPausesARunningLevelWhileItIsOpen) {
  OpenForPlay({LevelRecord(kTwoLoneBlocks, 8)});
  StartAndCloseCard();
  ASSERT_TRUE(TimerOn());
  ASSERT_FALSE(Paused());
  // Both flags start opposite to what is expected, so the test fails if the dialog's script never
  // runs.
  bool pausedInside = false;
  bool timerInside = true;
  std::string version;
  ui.dialogScripts["About"].push_back([&](DialogModel& dialog) {
    pausedInside = Paused();
    timerInside = TimerOn();
    version = static_cast<AboutBox&>(dialog).Panel1.Caption();
    static_cast<AboutBox&>(dialog).PressOk();
  });
  p().RunCommand("aboutm");
  EXPECT_TRUE(pausedInside);
  EXPECT_FALSE(timerInside);
  EXPECT_EQ(version, "Version " + BuiltVersion());
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(TimerOn());

  // A level the player had paused stays paused.
  p().RunCommand("pause");
  ASSERT_TRUE(Paused());
  ui.dialogScripts["About"].push_back([](DialogModel& d) { static_cast<AboutBox&>(d).PressOk(); });
  p().RunCommand("aboutm");
  // Closing the box must bring back the state from before it opened; resuming every time would
  // pass the first half of this test and fail here.
  EXPECT_TRUE(Paused());
}

TEST_F(HelpCommandsTest, TheAboutBoxLinksStartTheBrowserAndTheMailProgram) {
  const LinkTargets links = BuiltLinkTargets();
  // One answer for each launch, in order: the browser starts and the mail program fails. Both
  // addresses are therefore recorded as opened, but only the mail failure is told.
  launcher.answers = {true, false};
  ui.dialogScripts["About"].push_back([&](DialogModel& dialog) {
    auto& about = static_cast<AboutBox&>(dialog);
    EXPECT_EQ(about.WebLink.Caption(), links.webSite);
    EXPECT_EQ(about.MailLink.Caption(), links.email);
    about.onWebLink();
    about.onMailLink();
    about.PressOk();
  });
  p().RunCommand("aboutm");
  EXPECT_EQ(launcher.opened, (std::vector<std::string>{links.webSite, "mailto:" + links.email}));
  EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{text::kMailFailed});
}

}  // namespace
}  // namespace merro
