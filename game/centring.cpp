// The centring operations.
#include "game/centring.h"

#include "platform/control.h"
#include "platform/number_text.h"
#include "platform/ui.h"

namespace merro {

namespace {

int Rounded(double value) { return static_cast<int>(RoundHalfEven(value)); }

}  // namespace

int ScreenCentreLeft(const Ui& ui, int windowWidth) {
  return Rounded((ui.ScreenWidth() - windowWidth) / 2.0);
}

int ScreenCentreTop(const Ui& ui, int windowHeight) {
  return Rounded((ui.ScreenHeight() - windowHeight) / 2.0);
}

// A control wider than its parent gets a negative left.
void CentreInParentX(Control& control, int parentClientWidth) {
  control.Move(Rounded((parentClientWidth - control.Width()) / 2.0), control.Top());
}

void CentreInParentY(Control& control, int parentClientHeight) {
  control.Move(control.Left(), Rounded((parentClientHeight - control.Height()) / 2.0));
}

}  // namespace merro
