// A PNG writer for the desktop icons: 8-bit RGBA, with the pixels of one key colour transparent.
#pragma once

#include <string>

#include "tools/image.h"

namespace merro::art {

// Writes `image` as a PNG in which every pixel of colour `transparent` is fully transparent.
// False when writing failed.
bool WritePng(const Image& image, const std::string& path, Rgb transparent);

}  // namespace merro::art
