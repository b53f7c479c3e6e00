// Conversions between the core's plain values (texts, fonts, colours) and Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace merro::qt {

// The models' sizes of dialogs are outer sizes, frame and title bar included; the client area
// lies this far inside.
inline constexpr int kDialogBorder = 3;
inline constexpr int kDialogTitle = 19;

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// Message texts break lines with a single carriage return.
inline QString MessageText(const std::string& text) {
  QString result = ToQString(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

inline QFont ToQFont(const Font& font) {
  QFont result(ToQString(font.family));
  result.setPointSizeF(font.pointSize);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  return result;
}

// A colour given as 0xRRGGBB.
inline QColor ToQColor(uint32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace merro::qt
