// The drawing surface of the board: a stored image of 25 x 25 pixel cells, the tile sheet it
// draws from, and the carrier picture that floats over it.
#pragma once

#include <cstdint>
#include <string>

namespace merro {

inline constexpr int kCellPixels = 25;
inline constexpr int kTileCount = 48;

class BoardSurface {
 public:
  virtual ~BoardSurface() = default;

  // Loads the tile sheet (one row of 48 tiles of 25 x 25 pixels); false when it cannot be read.
  virtual bool LoadTiles(const std::string& path) = 0;

  // Copies tile `tile` (0 to 47) of the tile sheet to the stored image at pixel (x, y).
  virtual void DrawTile(int tile, int x, int y) = 0;
  // Fills a rectangle of the stored image with the background colour (black).
  virtual void Fill(int x, int y, int width, int height) = 0;
  // Clears the whole stored image to the background colour.
  virtual void Clear() = 0;
  // Clears the stored image and draws a board of `columns` x `rows` cells, row by row: a code
  // from 1 to kTileCount shows tile code - 1, any other code the background. A surface that
  // can should do it in one pass over its image and leave alone the cells that already show
  // their tile.
  virtual void DrawCells(const int16_t* codes, int columns, int rows) {
    Clear();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const int code = codes[static_cast<size_t>(r) * columns + c];
        if (code >= 1 && code <= kTileCount) DrawTile(code - 1, c * kCellPixels, r * kCellPixels);
      }
  }
  // Shows the stored image on the screen now.
  virtual void Repaint() = 0;
  // False for a board that shows nothing (the tool, the solver, benchmarks of the rules): an
  // animation there without waits goes to its end in one step.
  virtual bool Shows() const { return true; }

  // The carrier: a 25 x 25 picture over the board with the selection mark drawn on top.
  virtual void CarrierFromBoard(int x, int y) = 0;  // copy the board's pixels at (x, y)
  virtual void CarrierFromTile(int tile) = 0;       // give the carrier a tile's picture
  virtual void MoveCarrier(int x, int y) = 0;       // board pixels of its top-left corner
  virtual void ShowCarrier(bool visible) = 0;
  virtual void RepaintCarrier() = 0;          // must reach the screen during busy waits
  virtual void PutCarrier(int x, int y) = 0;  // copy the carrier's picture to the board

  // An arrow over the cell at board pixels (x, y), pointing up, right, down or left (0 to 3):
  // drawn above the board and the carrier, never into the stored image. It stays until the next
  // ShowArrow, HideArrow or Clear.
  virtual void ShowArrow(int x, int y, int direction) = 0;
  virtual void HideArrow() = 0;

  // Thin dotted lines between the cells of a level of `columns` x `rows` from the board's top
  // left, drawn above the board like the arrow; 0 x 0 shows none. A board without a screen
  // has nothing to show.
  virtual void ShowGrid(int /*columns*/, int /*rows*/) {}
};

}  // namespace merro
