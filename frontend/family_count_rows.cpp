// The family count rows of the Random and the Generate dialog.
#include "frontend/family_count_rows.h"

#include "frontend/qt_convert.h"

namespace merro::qt {

// Lays out a caption and a box for each family and ties them to the model's controls, which Sync
// later reads back. `label` and `box` are called here once per family and only the addresses of
// their controls are kept, so those controls must outlive the rows. The index fills a column
// before the next one starts: with a `rowStep` of 28, index 5 gives column 1 and row 1, so left
// 126 and top 10 + 28 = 38.
FamilyCountRows::FamilyCountRows(QWidget& dialog, int rowStep, int maxLength,
                                 const ControlOf& label, const ControlOf& box)
    : rowStep_(rowStep) {
  for (int f = 0; f < kFamilies; ++f) {
    const auto family = static_cast<Family>(f);
    labelControls_[f] = &label(family);
    boxControls_[f] = &box(family);
    Control& control = *boxControls_[f];
    const int left = kColumnLeft[f / kRowsPerColumn];
    const int top = kTop + (f % kRowsPerColumn) * rowStep;
    labels_[f].setParent(&dialog);
    boxes_[f].setParent(&dialog);
    labels_[f].setGeometry(left, top, kLabelWidth, kRowHeight);
    boxes_[f].setGeometry(left + kLabelWidth, top, kBoxWidth, kRowHeight);
    boxes_[f].setMaxLength(maxLength);
    boxes_[f].setAccessibleName(ToQString(control.Name()));
    // textEdited comes only from the user's edits, not from setText, so Sync does not write back
    // into the model.
    QObject::connect(&boxes_[f], &QLineEdit::textEdited, &dialog,
                     [&control](const QString& text) { control.SetCaption(FromQString(text)); });
  }
}

void FamilyCountRows::Sync() {
  for (int f = 0; f < kFamilies; ++f) {
    labels_[f].setText(ToQString(labelControls_[f]->Caption()));
    const QString text = ToQString(boxControls_[f]->Caption());
    if (boxes_[f].text() != text) boxes_[f].setText(text);
    boxes_[f].setEnabled(boxControls_[f]->Enabled());
  }
}

}  // namespace merro::qt
