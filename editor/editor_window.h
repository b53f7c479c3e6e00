// The model of the Level Editor window `Editor`: its two frames, its boxes, labels and buttons,
// and the events its view forwards.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

// What the view tells the editor: a button, a key typed into a box, the time box losing the
// focus, the window's close box. The view copies a box's text into its control first.
enum class EditorEvent {
  Savee,
  Save_As,
  clos,
  Go1,
  apply,
  play,
  Random,
  Clearrb,
  Delt,
  InsertB,
  InsertA,
  Prev,
  Nextt,
  Check,
  Undo,
  Redo,
  Generate,
  MirrorLeftRight,
  MirrorTopBottom,
  QuarterTurn,
  GridClicked,  // after the box's new state is in `Grid`
  PassWKey,
  Time1Key,
  Time1LostFocus,
  CloseBox,
};

class Editor final : public DialogModel {
 public:
  // Outer size of the window, in pixels.
  static constexpr int kWidth = 330;
  static constexpr int kHeight = 390;
  // The Save buttons' caption colour, RGB(192, 0, 0).
  static constexpr uint32_t kSaveCaptionColour = 0xC00000;
  static constexpr int kPasswordLength = 8;  // PassW
  static constexpr int kSizeLength = 3;      // Xsize, Ysize
  static constexpr int kTimeLength = 5;      // Time1

  Editor() { Reset(); }
  const char* Name() const override { return "Editor"; }

  // Every control back to its initial text and state, as a window loaded anew; views keep
  // following the same controls.
  void Reset();

  // The window: caption, place, size, enabled and visible.
  Control form{"Editor"};

  // "Game Control".
  Control Frame1{"Frame1"};
  Control Label1{"Label1"};  // "Password :"
  Control PassW{"PassW"};    // caption = the password typed, shown masked
  Control total{"total"};
  Control Savee{"Savee"};
  Control Save_As{"Save_As"};
  Control clos{"clos"};

  // "Level Control".
  Control Frame2{"Frame2"};
  Control Label2{"Label2"};  // "Level :"
  Control level1{"level1"};
  Control Go1{"Go1"};
  Control Label3{"Label3"};  // "Pass code :"
  Control PassC{"PassC"};
  Control Label4{"Label4"};  // "Size :"
  Control Xsize{"Xsize"};
  Control Label5{"Label5"};  // "Columns   X"
  Control Ysize{"Ysize"};
  Control Label6{"Label6"};  // "Rows"
  Control Label7{"Label7"};  // "Time :"
  Control Time1{"Time1"};
  Control Label8{"Label8"};  // "Minutes"
  Control apply{"apply"};
  Control play{"play"};
  Control Random{"Random"};
  Control Clearrb{"Clearrb"};
  Control Delt{"Delt"};
  Control InsertB{"InsertB"};
  Control InsertA{"InsertA"};
  Control Prev{"Prev"};
  Control Nextt{"Nextt"};
  Control Check{"Check"};  // the solvability check
  Control Undo{"Undo"};    // the edits of the level on show, taken back and done again
  Control Redo{"Redo"};
  Control Generate{"Generate"};  // random levels searched for one that the solver proves
  Control MirrorX{"MirrorX"};    // the inside mirrored left to right
  Control MirrorY{"MirrorY"};    // the inside mirrored top to bottom
  Control Turn{"Turn"};          // the inside of a square level turned a quarter clockwise
  Control Grid{"Grid"};          // check box: dotted lines between the cells while editing
  Control Cell{"Cell"};          // the cell under the pointer: "12, 7: green gate"

  // Gives the window the focus; the view installs it. Empty without a view.
  std::function<void()> TakeFocus;

  // Installed by the editor's load; the view calls it for every event.
  std::function<void(EditorEvent)> onEvent;

  void Forward(EditorEvent event) {
    if (onEvent) onEvent(event);
  }
};

}  // namespace merro
