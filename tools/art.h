// The artwork and sound generators of the program's data files.
#pragma once

#include <string>

#include "tools/image.h"

namespace merro::art {

inline constexpr int kTile = 25;
inline constexpr int kTileCount = 48;

// The tile of cell code 1 to 48.
Image Tile(int code);
// The tile sheet "all.bmp": tile i shows code i + 1.
Image TileSheet();
// The 9 x 9 selection mark.
Image SelectionMark();
Image Splash();
Image BackgroundTile();
Image SpeedIcon();
Image KeyIcon();
Image ProgramIcon();

// Writes every wave file into `dir`; false when one could not be written.
bool WriteSounds(const std::string& dir);

}  // namespace merro::art
