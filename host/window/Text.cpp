/*
 * Rasterises the stb easy font's printable characters into one white-on-black glyph atlas, then
 * draws text as one textured batch quad per character, cut from that atlas. MakeGlyphAtlas and
 * DrawText find each glyph's cell by the same index arithmetic, so the two must agree on cell and
 * atlas sizes. Pen advances come from the font's own widths, not the cell width.
 */
#include "Text.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_easy_font.h>

#include "ScreenBatch.h"

namespace host {

namespace {

constexpr char kFirstGlyph = 32, kLastGlyph = 126;

struct FontVertex {
    float x, y, z;
    unsigned char colour[4];
};

// Measures one character by wrapping it in a NUL-terminated two-byte string for
// stb_easy_font_width.
float Advance(char c) {
    char text[2] = {c, 0};
    return static_cast<float>(stb_easy_font_width(text));
}

}  // namespace

std::vector<std::uint8_t> MakeGlyphAtlas() {
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
        const int index = c - kFirstGlyph;
        // Cells fill row by row, e.g. 'A' (65) is index 33.
        const int left = index % kAtlasColumns * kGlyphCellWidth, top = index / kAtlasColumns * kGlyphCellHeight;
        char text[2] = {c, 0};
        FontVertex quads[400];
        // Each quad is four vertices; the byte size of quads caps how many come back.
        const int count = stb_easy_font_print(0, 0, text, nullptr, quads, sizeof quads);
        for (int q = 0; q < count; ++q) {
            const FontVertex* v = &quads[q * 4];
            const int x0 = static_cast<int>(std::floor(v[0].x)), y0 = static_cast<int>(std::floor(v[0].y));
            const int x1 = static_cast<int>(std::floor(v[2].x)), y1 = static_cast<int>(std::floor(v[2].y));
            // Clipping to the cell keeps a stray quad out of its neighbours.
            for (int y = std::max(y0, 0); y < std::min(y1, kGlyphCellHeight); ++y)
                for (int x = std::max(x0, 0); x < std::min(x1, kGlyphCellWidth); ++x)
                    atlas[static_cast<std::size_t>(top + y) * kAtlasWidth + left + x] = 255;
        }
    }
    return atlas;
}

float TextWidth(const std::string& text) {
    // The copy gives stb_easy_font_width the non-const char pointer it takes.
    std::string copy = text;
    return static_cast<float>(stb_easy_font_width(copy.data()));
}

void DrawText(ScreenBatch& batch, float x, float y, float scale, const std::string& text) {
    float penX = x, penY = y;
    for (const char c : text) {
        if (c == '\n') {
            penX = x;
            penY += kTextLineHeight * scale;
            continue;
        }
        // Skipped characters draw nothing and move the pen nowhere.
        if (c < kFirstGlyph || c > kLastGlyph) continue;
        const int index = c - kFirstGlyph;
        const glm::vec2 uv(static_cast<float>(index % kAtlasColumns * kGlyphCellWidth) / kAtlasWidth,
                           static_cast<float>(index / kAtlasColumns * kGlyphCellHeight) / kAtlasHeight);
        const glm::vec2 uvSize(static_cast<float>(kGlyphCellWidth) / kAtlasWidth,
                               static_cast<float>(kGlyphCellHeight) / kAtlasHeight);
        batch.Glyph(glm::vec2(penX, penY), glm::vec2(kGlyphCellWidth, kGlyphCellHeight) * scale, uv, uvSize);
        penX += Advance(c) * scale;
    }
}

}  // namespace host
