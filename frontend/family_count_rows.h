// The rows of count boxes, one for each element family, that the Random and the Generate dialog
// share: a caption and a box for every family, in two columns of four.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <array>
#include <functional>

#include "editor/random_dialog.h"
#include "platform/control.h"

namespace merro::qt {

class FamilyCountRows {
 public:
  // Where the rows stand in the dialog's client area, in pixels.
  static constexpr int kTop = 10;
  static constexpr int kRowHeight = 21;
  static constexpr int kLabelWidth = 64;
  static constexpr int kBoxWidth = 42;
  static constexpr int kColumnLeft[2] = {8, 126};
  static constexpr int kRowsPerColumn = 4;

  // The model's caption and box of one family.
  using ControlOf = std::function<Control&(Family)>;

  // Places the rows in `dialog`, `rowStep` pixels from the top of one row to the next; each box
  // takes at most `maxLength` characters, and what the user types goes into its control at once.
  FamilyCountRows(QWidget& dialog, int rowStep, int maxLength, const ControlOf& label,
                  const ControlOf& box);

  QLabel& Label(Family family) { return labels_[static_cast<size_t>(family)]; }
  QLineEdit& Box(Family family) { return boxes_[static_cast<size_t>(family)]; }
  // The top of what comes below the rows.
  int Bottom() const { return kTop + kRowsPerColumn * rowStep_; }

  // Takes the captions, the boxes' texts and their enabled states from the model. A box's text
  // is set only when it differs, so that the cursor stays where the user is typing.
  void Sync();

 private:
  std::array<QLabel, kFamilies> labels_;
  std::array<QLineEdit, kFamilies> boxes_;
  std::array<Control*, kFamilies> labelControls_{};
  std::array<Control*, kFamilies> boxControls_{};
  int rowStep_;
};

}  // namespace merro::qt
