// The model of the Pass Word dialog `Form1`: asks for a pass code or for the game password.
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

struct PasswordDialog final : DialogModel {
  const char* Name() const override { return "Form1"; }

  static constexpr int kWidth = 318;
  static constexpr int kHeight = 100;

  enum class Mode { PassCode, Password };
  Mode mode = Mode::Password;
  bool accepted = false;

  Control form{"Form1", "Pass Word"};  // caption, place and size
  Control Label1{"Label1", "Please Enter The password for this game."};
  Control Text1{"Text1"};  // caption = the text typed
  bool masked = true;      // shows "*" for every character
  int maxLength = 13;
  bool selectAll = false;  // the view selects the whole text when it shows the dialog
  int helpContext = 0;
  Control Command1{"Command1", "OK"};
  Control Command2{"Command2", "Cancel"};

  // The buttons; the view copies the typed text into Text1 first. Each sets `closed`.
  std::function<void()> onOk;
  std::function<void()> onCancel;
};

}  // namespace merro
