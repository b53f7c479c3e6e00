// The model of the level card `Form2`, shown while a level starts.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

// A colour as 0xRRGGBB.
using Rgb = uint32_t;

struct LevelCard final : DialogModel {
  const char* Name() const override { return "Form2"; }

  // The card has a fixed dialog frame without title bar; this many pixels of it lie on every
  // side of the client area, inside the outer size kept in `form`.
  static constexpr int kFrameWidth = 3;

  Control form{"Form2"};     // outer size and place on the screen
  Control Label1{"Label1"};  // the title, dark blue, behind
  Control Label2{"Label2"};  // the title, light blue, in front
  Control Label4{"Label4", "---------------------------------------------------"};
  Control label3{"label3"};  // the pass code line, a read-only text box
  Control Label5{"Label5"};  // the time line
  Control Command1{"Command1", "OK"};
  // The level's name and its note from the game's side file, under the title; hidden without.
  Control LabelName{"LabelName"};
  Control LabelNote{"LabelNote"};  // wrapped: its caption holds the line breaks ("\n")

  // What the view draws with. Labels are transparent over the black card.
  Rgb background = 0x000000;
  Font font{"Arial", 35.25, false, false};  // the card's own font, which sizes it from the title
  // The titles are designed in bold italic. The card is sized from the title in its own plain
  // font, so `titleFont`, what the titles are drawn with, falls back to that font when the bold
  // italic title would run past the card's right edge.
  Font titleDesignFont{"Arial", 35.25, true, true};
  Font titleFont = titleDesignFont;
  Rgb Label1Colour = 0x000080;
  Rgb Label2Colour = 0xC0C0FF;
  Font Label4Font{"Arial", 9, true, false};
  Rgb Label4Colour = 0xFFFFFF;
  Font label3Font{"MS Sans Serif", 8.25, false, false};
  Rgb label3Colour = 0xFFFFFF;
  Rgb label3Background = 0x6F48B0;
  bool label3ReadOnly = true;
  bool label3Centred = true;
  Font Label5Font{"Arial", 11.25, false, false};
  Rgb Label5Colour = 0xFFFFFF;
  Font nameFont{"Arial", 14.25, true, false};
  Rgb nameColour = 0xC0C0FF;
  Font noteFont{"Arial", 9.75, false, false};
  Rgb noteColour = 0xFFFFFF;

  int ClientWidth() const { return form.Width() - 2 * kFrameWidth; }
  int ClientHeight() const { return form.Height() - 2 * kFrameWidth; }

  // Run by the view when the card is closed (its OK button or any other way).
  std::function<void()> onClose;
};

}  // namespace merro
