// The About box: its layout, its load, the ticker and the hover colours of the links.
#include "help/about_box.h"

#include <charconv>

#include "game/centring.h"
#include "help/help_messages.h"

namespace merro {

// The array has exactly `kTickerTexts` entries. A longer list does not compile, while a shorter
// one leaves null pointers at the end that `Load` would assign to strings, so change the constant
// together with the list.
const std::array<const char*, AboutBox::kTickerTexts> kAboutTalk = {
    "Hello. I am Merro Zot, and these are my blocks. They would like a word.",
    "The green block says it was here first. The blue block says nobody asked.",
    "The yellow block has never once stopped where it meant to. It calls this style.",
    "The violet block went through a gate and came out somewhere else. It is still upset.",
    "The brown block wants it known that brown is a colour, thank you very much.",
    "Every block dreams of meeting its twin. Then they meet, and zot: both gone.",
    "The arrows say they only give directions. The blocks call it pushing.",
    "The back arrow has turned away every visitor since level one. It has its reasons.",
    "The locks open only for their own colour. The walls open for nobody at all.",
    "A changer once turned a green block blue. The greens have not spoken to it since.",
    "The passers keep a list. If your colour is not on it, back you go.",
    "The block eater is not sorry. It would like seconds.",
    "The wall maker leaves a wall behind every visitor. It calls them souvenirs.",
    "The time bonus and the time penalty are twins. They have never agreed on anything.",
    "When a block runs round and round the same arrows I ask if it is stuck. It never says yes.",
    "No block was harmed in the making of these levels. Several were zoted.",
    "That is all they had to say. Press OK, and mind the blocks on your way out.",
};

AboutBox::AboutBox(const std::string& version, const std::string& webSite,
                   const std::string& email) {
  // The design layout, in pixels of the client area.
  form.SetCaption(text::kAboutCaption);
  form.Resize(kWidth, kHeight);
  Picture1.Move(16, 16);
  Picture1.Resize(48, 48);
  Title.SetCaption(text::kAboutTitle);
  Title.Move(80, 14);
  Tagline.SetCaption(text::kAboutTagline);
  Tagline.Move(80, 44);
  Panel1.SetCaption(text::kVersionPrefix + version);
  Panel1.Move(80, 70);
  Panel1.Resize(120, 22);
  Panel3.SetCaption(text::kCopyrightSign);
  Panel3.Move(80, 100);
  Panel3.Resize(18, 18);
  Label3.SetCaption(text::kYearLine);
  Label3.Move(102, 101);
  WebCaption.SetCaption(text::kWebLabel);
  WebCaption.Move(80, 130);
  WebLink.SetCaption(webSite);
  WebLink.Move(124, 130);
  MailCaption.SetCaption(text::kMailLabel);
  MailCaption.Move(80, 152);
  MailLink.SetCaption(email);
  MailLink.Move(124, 152);
  TrickPanel.Move(16, 186);
  // The panel is 440 - 32 - 6 = 402 pixels wide, and `Tick` uses that width as the starting place
  // of each text.
  TrickPanel.Resize(kWidth - 2 * 16 - 6, 26);
  Talk.Move(0, 4);
  Talk.SetTag("0");
  Command3D1.SetCaption(text::kOk);
  Command3D1.Resize(80, 26);
  Command3D1.Move((kWidth - 6 - 80) / 2, 228);
  // Until `Load` enables the timer, `Tick` returns at once and moves nothing.
  Timer1.SetEnabled(false);
}

void AboutBox::Load(const Ui& ui) {
  // The version panel's font is 10 points. The small panel shows the sign in the box's plain
  // font: a symbol font here puts Greek letters where the sign should be.
  versionFont.pointSize = 10;
  form.Move(ScreenCentreLeft(ui, form.Width()), ScreenCentreTop(ui, form.Height()));
  talkTexts[0].clear();
  // The texts go in one place higher, behind the empty text 0: `kAboutTalk[0]` becomes text 1 and
  // `kAboutTalk[16]` becomes text 17, the last of the 18 entries.
  for (int i = 0; i < kTickerTexts; ++i) talkTexts[i + 1] = kAboutTalk[i];
  ShowTalk(ui, 0);
  Talk.SetTag("0");
  Timer1.SetEnabled(true);
}

// `index` stays 0 when the tag does not begin with a number, because `from_chars` then leaves it
// alone. The range is not checked here.
int AboutBox::TickerIndex() const {
  int index = 0;
  const std::string& tag = Talk.Tag();
  std::from_chars(tag.data(), tag.data() + tag.size(), index);
  return index;
}

// Changes only the caption and size; the callers set the tag and the place. `index` must lie
// between 0 and `kTickerTexts`. The label has to be measured anew for each text because `Tick`
// compares its place with its width.
void AboutBox::ShowTalk(const Ui& ui, int index) {
  Talk.SetCaption(talkTexts[index]);
  const TextExtent extent = ui.MeasureText(talkTexts[index], talkFont);
  Talk.Resize(extent.width, extent.height);
}

void AboutBox::Tick(const Ui& ui) {
  if (!Timer1.Enabled()) return;
  Talk.Move(Talk.Left() - kTickerStep, Talk.Top());
  // A text 100 pixels wide starts at 402 and still counts as on show at -100. The tick that takes
  // it to -102 goes on to the next text, 252 ticks after the start.
  if (Talk.Left() >= -Talk.Width()) return;
  // The text has left the panel completely.
  const int index = TickerIndex();
  // Text 17 has no successor, so this test also keeps `index + 1` within `talkTexts`.
  if (index >= kTickerTexts) {
    Timer1.SetEnabled(false);
    return;
  }
  Talk.Move(TrickPanel.Width(), Talk.Top());
  Talk.SetTag(std::to_string(index + 1));
  ShowTalk(ui, index + 1);
}

// Each hover method sets both colours, so the mouse can pass straight from one link to the other
// without leaving both yellow.
void AboutBox::HoverWebLink() {
  webColour = kLinkYellow;
  mailColour = kLinkBlue;
}

void AboutBox::HoverMailLink() {
  webColour = kLinkBlue;
  mailColour = kLinkYellow;
}

void AboutBox::HoverElsewhere() {
  webColour = kLinkBlue;
  mailColour = kLinkBlue;
}

}  // namespace merro
