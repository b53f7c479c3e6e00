// The centring operations: a window on the screen, a control in its parent (halves to even).
#pragma once

namespace merro {

class Control;
class Ui;

int ScreenCentreLeft(const Ui& ui, int windowWidth);
int ScreenCentreTop(const Ui& ui, int windowHeight);
void CentreInParentX(Control& control, int parentClientWidth);
void CentreInParentY(Control& control, int parentClientHeight);

}  // namespace merro
