// The About box's model: its place, the ticker's run through its 17 texts, and the link colours.
#include "help/about_box.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "testing/scripted_platform.h"

namespace merro {
namespace {

class AboutBoxTest : public ::testing::Test {
 protected:
  AboutBoxTest() : about("1.2", "https://www.merrozot.net/", "author@merrozot.net") {
    about.Load(ui);
  }
  ScriptedUi ui;
  AboutBox about;
};

TEST_F(AboutBoxTest, LoadCentresTheBoxAndStartsTheTickerEmpty) {
  EXPECT_EQ(about.form.Left(), (ui.screenWidth - AboutBox::kWidth) / 2);
  EXPECT_EQ(about.form.Top(), (ui.screenHeight - AboutBox::kHeight) / 2);
  EXPECT_EQ(about.Panel1.Caption(), "Version 1.2");
  EXPECT_EQ(about.versionFont.pointSize, 10);
  EXPECT_EQ(about.Talk.Tag(), "0");
  EXPECT_EQ(about.Talk.Caption(), "");
  EXPECT_TRUE(about.Timer1.Enabled());
}

TEST_F(AboutBoxTest, TheTickerRunsEachOfItsSeventeenTextsOnceAndStops) {
  std::vector<int> shown;  // the index of each text as it comes in
  int ticks = 0;
  while (about.Timer1.Enabled() && ticks < 100000) {
    const int before = about.Talk.Left();
    const int index = about.TickerIndex();
    about.Tick(ui);
    ++ticks;
    if (about.TickerIndex() != index) {
      shown.push_back(about.TickerIndex());
      // A new text comes in at the panel's right edge, sized to its text.
      EXPECT_EQ(about.Talk.Left(), about.TrickPanel.Width());
      EXPECT_EQ(about.Talk.Caption(), about.talkTexts[about.TickerIndex()]);
      EXPECT_EQ(about.Talk.Width(), ui.MeasureText(about.Talk.Caption(), about.talkFont).width);
    } else if (about.Timer1.Enabled()) {
      EXPECT_EQ(about.Talk.Left(), before - AboutBox::kTickerStep);
    }
  }
  std::vector<int> expected;
  for (int i = 1; i <= AboutBox::kTickerTexts; ++i) expected.push_back(i);
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(about.Timer1.Enabled());
  // The last text has left the panel, which stays empty; further ticks change nothing.
  EXPECT_LT(about.Talk.Left(), -about.Talk.Width());
  const int left = about.Talk.Left();
  about.Tick(ui);
  EXPECT_EQ(about.Talk.Left(), left);
  EXPECT_EQ(about.TickerIndex(), AboutBox::kTickerTexts);
  // Each text crosses the whole panel two pixels at a time.
  int expectedTicks = 1;  // the first tick moves the empty text 0 out of the way
  for (int i = 1; i <= AboutBox::kTickerTexts; ++i) {
    const int width = ui.MeasureText(about.talkTexts[i], about.talkFont).width;
    expectedTicks += (about.TrickPanel.Width() + width) / AboutBox::kTickerStep + 1;
  }
  EXPECT_EQ(ticks, expectedTicks);
}

TEST(AboutTalk, HasSeventeenDifferentTexts) {
  std::set<std::string> texts;
  for (const char* text : kAboutTalk) {
    EXPECT_FALSE(std::string(text).empty());
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), static_cast<size_t>(AboutBox::kTickerTexts));
}

TEST_F(AboutBoxTest, TheLinkUnderTheMouseTurnsYellowAndTheOtherBlue) {
  struct Case {
    void (AboutBox::*hover)();
    AboutBox::Rgb web;
    AboutBox::Rgb mail;
  };
  const Case cases[] = {
      {&AboutBox::HoverWebLink, AboutBox::kLinkYellow, AboutBox::kLinkBlue},
      {&AboutBox::HoverMailLink, AboutBox::kLinkBlue, AboutBox::kLinkYellow},
      {&AboutBox::HoverElsewhere, AboutBox::kLinkBlue, AboutBox::kLinkBlue},
      {&AboutBox::HoverMailLink, AboutBox::kLinkBlue, AboutBox::kLinkYellow},
      {&AboutBox::HoverWebLink, AboutBox::kLinkYellow, AboutBox::kLinkBlue},
  };
  for (const Case& c : cases) {
    (about.*c.hover)();
    EXPECT_EQ(about.webColour, c.web);
    EXPECT_EQ(about.mailColour, c.mail);
  }
}

TEST_F(AboutBoxTest, OkUnloadsTheBox) {
  EXPECT_FALSE(about.closed);
  about.PressOk();
  EXPECT_TRUE(about.closed);
}

}  // namespace
}  // namespace merro
