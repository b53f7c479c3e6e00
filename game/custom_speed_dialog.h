// The model of the Custom Speed dialog `Cuspeed`.
#pragma once

#include <functional>

#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

struct CustomSpeedDialog final : DialogModel {
  const char* Name() const override { return "Cuspeed"; }

  Control form{"Cuspeed", "Custom Speed"};  // place and outer size (315 x 98)
  Control Label1{"Label1", "Enter a speed for the blocks (Between -4294915 and 50)"};
  Control Text1{"Text1"};  // caption = the text in the box
  bool selectAll = true;
  Control OK{"OK", "OK"};
  Control Cancel{"Cancel", "Cancel"};

  // The buttons; the view copies the box's text into Text1 first. A handler that accepts sets
  // `closed`; one that refuses shows its message and leaves the dialog open.
  std::function<void()> onOk;
  std::function<void()> onCancel;
};

}  // namespace merro
