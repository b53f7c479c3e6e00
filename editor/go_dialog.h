// The model of the Go To dialog `Go`: the number of the level to go to.
#pragma once

#include "editor/editor_messages.h"
#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

struct GoDialog final : DialogModel {
  const char* Name() const override { return "Go"; }

  static constexpr int kWidth = 226;
  static constexpr int kHeight = 110;
  static constexpr int kMaxLength = 5;  // Text1
  // Its place at its load, from the editor window's top left corner.
  static constexpr int kRightOfEditor = 10;
  static constexpr int kBelowEditor = 100;

  Control form{"Go", editor_text::kGoCaption};
  Control Label1{"Label1", editor_text::kGoPrompt};
  Control Text1{"Text1"};  // caption = the text typed
  Control Command1{"Command1", editor_text::kOk};
  Control Command2{"Command2", editor_text::kCancel};

  // The load: placed beside the editor window's corner.
  void Load(int editorLeft, int editorTop) {
    form.Resize(kWidth, kHeight);
    form.Move(editorLeft + kRightOfEditor, editorTop + kBelowEditor);
  }
  // "OK" (also Enter or a line feed typed into the box): hides the dialog, keeps the text.
  void PressOk() { closed = true; }
  // "Cancel": empties the text and hides the dialog.
  void PressCancel() {
    Text1.SetCaption({});
    closed = true;
  }
};

}  // namespace merro
