// The model of the level card `Form2`, shown while a level starts.
#pragma once

#include <functional>

#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

struct LevelCard final : DialogModel {
  const char* Name() const override { return "Form2"; }

  Control form{"Form2"};  // outer size and place on the screen
  Control Label1{"Label1"};  // the title, dark blue, behind
  Control Label2{"Label2"};  // the title, light blue, in front
  Control Label4{"Label4", "---------------------------------------------------"};
  Control label3{"label3"};  // the pass code line
  Control Label5{"Label5"};  // the time line
  Control Command1{"Command1", "OK"};

  // Run by the view when the card is closed (its OK button or any other way).
  std::function<void()> onClose;
};

}  // namespace merro
