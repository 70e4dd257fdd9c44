// Text in screen pixels in the stb easy font, drawn from a glyph atlas made from the font at
// start: one quad a character, no font files to find.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ScreenBatch;

// Pixel size of one unscaled line: a capital's height and the advance from line to line.
constexpr float kTextCapHeight = 7, kTextLineHeight = 12;

// The atlas: the printable ASCII characters in a grid of kAtlasColumns, a cell each; one byte a
// pixel, 255 where the glyph is.
constexpr int kGlyphCellWidth = 8, kGlyphCellHeight = 12, kAtlasColumns = 16, kAtlasRows = 6;
constexpr int kAtlasWidth = kGlyphCellWidth * kAtlasColumns, kAtlasHeight = kGlyphCellHeight * kAtlasRows;
std::vector<std::uint8_t> MakeGlyphAtlas();

float TextWidth(const std::string& text);  // unscaled, of the widest line
// Top-left at (x, y), y downwards, in the batch's colour; scale 1 is the font's own pixel size.
void DrawText(ScreenBatch& batch, float x, float y, float scale, const std::string& text);

}  // namespace host
