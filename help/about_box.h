// The model of the About box `About`: the version, the year line, the two link labels with their
// hover colours, the ticker that runs its texts once through the clipping panel, and OK.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

struct AboutBox final : DialogModel {
  const char* Name() const override { return "About"; }

  // A colour as 0xRRGGBB.
  using Rgb = uint32_t;
  static constexpr Rgb kLinkBlue = 0x0000FF;
  static constexpr Rgb kLinkYellow = 0xFFFF00;

  // The box's outer size, as the centring operations take it.
  static constexpr int kWidth = 440;
  static constexpr int kHeight = 300;
  // The ticker: its texts, and how far and how often it moves.
  static constexpr int kTickerTexts = 17;
  static constexpr int kTickerStep = 2;
  static constexpr int kTickerInterval = 50;  // milliseconds

  // `version`, `webSite` and `email` come from the build; the link labels show the addresses.
  AboutBox(const std::string& version, const std::string& webSite, const std::string& email);

  // The box's load: the panels' fonts, the place at the centre of the screen, the ticker's texts.
  void Load(const Ui& ui);
  // One tick of the ticker's timer: two pixels to the left; the next text once the last one has
  // left the panel; the timer off after the last text.
  void Tick(const Ui& ui);
  // The mouse over a link label, or over anything else in the box; the view then draws the
  // labels in `webColour` and `mailColour`.
  void HoverWebLink();
  void HoverMailLink();
  void HoverElsewhere();
  // The OK button.
  void PressOk() { closed = true; }
  // The index of the ticker text on show, kept in the ticker label's tag.
  int TickerIndex() const;

  Control form{"About"};         // caption, outer size and place on the screen
  Control Picture1{"Picture1"};  // the program's icon
  Control Title{"Title"};
  Control Tagline{"Tagline"};
  Control Panel1{"Panel1"};  // the version panel
  Control Label3{"Label3"};  // the year line
  Control Panel3{"Panel3"};  // the small panel beside the year line
  Control WebCaption{"WebCaption"};
  Control MailCaption{"MailCaption"};
  Control WebLink{"WebLink"};        // its caption is the web address
  Control MailLink{"MailLink"};      // its caption is the mail address
  Control TrickPanel{"TrickPanel"};  // the ticker's clipping panel
  Control Talk{"Talk"};              // the ticker label: its left, relative to the panel, and width
  Control Timer1{"Timer1"};          // enabled while the ticker runs
  Control Command3D1{"Command3D1"};

  Font titleFont{"Arial", 16, true, false};
  Font taglineFont{"Arial", 9, false, true};
  Font panelFont{"Arial", 8.25, false, false};
  Font versionFont{"Arial", 8.25, true, false};
  Font talkFont{"Arial", 10, true, false};
  Rgb webColour = kLinkBlue;
  Rgb mailColour = kLinkBlue;

  // Text 0 is empty: the ticker starts with nothing on show.
  std::array<std::string, kTickerTexts + 1> talkTexts{};

  // The link labels' clicks; the About command connects them to the browser and the mail program.
  std::function<void()> onWebLink;
  std::function<void()> onMailLink;

 private:
  void ShowTalk(const Ui& ui, int index);
};

// The ticker's texts 1 to 17: the blocks have a word to say.
extern const std::array<const char*, AboutBox::kTickerTexts> kAboutTalk;

}  // namespace merro
