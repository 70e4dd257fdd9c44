/*
 * Builds a one-channel atlas of fixed cells from stb_easy_font's printable ASCII, finds each
 * glyph's inked box once, and then appends one quad per printed character to a ScreenBatch. Each
 * quad covers only that character's ink, and the pen advances by the font's own width.
 * MakeGlyphAtlas feeds both the ink boxes and ScreenRenderer's texture, so both see one layout.
 */
#include "Text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <stb/stb_easy_font.h>

#include "ScreenBatch.h"

namespace host {

namespace {

// These limits give 95 glyphs; a glyph's index in the atlas is its character code minus 32.
constexpr char kFirstGlyph = 32, kLastGlyph = 126;

// This is the vertex layout stb_easy_font writes: position, then four colour bytes.
struct FontVertex {
    float x, y, z;
    unsigned char colour[4];
};

float Advance(char c) {
    char text[2] = {c, 0};
    return static_cast<float>(stb_easy_font_width(text));
}

// The part of a glyph's cell that has ink, in cell pixels; empty (right <= left) for a space.
struct InkBox {
    // The box starts inverted so that the min and max scan shrinks it onto the ink; a space keeps
    // right 0 ≤ left.
    int left = kGlyphCellWidth, top = kGlyphCellHeight, right = 0, bottom = 0;
};

// Only the ink is drawn: the rest of a cell would cost a texture sample a pixel for nothing.
const std::array<InkBox, kLastGlyph - kFirstGlyph + 1>& InkBoxes() {
    // The static lambda builds the table once, on the first call.
    static const auto boxes = [] {
        std::array<InkBox, kLastGlyph - kFirstGlyph + 1> found{};
        const std::vector<std::uint8_t> atlas = MakeGlyphAtlas();
        for (int index = 0; index < static_cast<int>(found.size()); ++index) {
            const int left = index % kAtlasColumns * kGlyphCellWidth, top = index / kAtlasColumns * kGlyphCellHeight;
            InkBox& box = found[index];
            for (int y = 0; y < kGlyphCellHeight; ++y)
                for (int x = 0; x < kGlyphCellWidth; ++x)
                    if (atlas[static_cast<std::size_t>(top + y) * kAtlasWidth + left + x]) {
                        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                               std::max(box.bottom, y + 1)};
                    }
        }
        return found;
    }();
    return boxes;
}

}  // namespace

std::vector<std::uint8_t> MakeGlyphAtlas() {
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
        const int index = c - kFirstGlyph;
        const int left = index % kAtlasColumns * kGlyphCellWidth, top = index / kAtlasColumns * kGlyphCellHeight;
        char text[2] = {c, 0};
        // The size of this buffer is passed in bytes; the call returns the number of quads
        // written.
        FontVertex quads[400];
        const int count = stb_easy_font_print(0, 0, text, nullptr, quads, sizeof quads);
        for (int q = 0; q < count; ++q) {
            const FontVertex* v = &quads[q * 4];
            // A quad's opposite corners are vertices 0 and 2; the filled pixels are clipped to the
            // cell.
            const int x0 = static_cast<int>(std::floor(v[0].x)), y0 = static_cast<int>(std::floor(v[0].y));
            const int x1 = static_cast<int>(std::floor(v[2].x)), y1 = static_cast<int>(std::floor(v[2].y));
            for (int y = std::max(y0, 0); y < std::min(y1, kGlyphCellHeight); ++y)
                for (int x = std::max(x0, 0); x < std::min(x1, kGlyphCellWidth); ++x)
                    atlas[static_cast<std::size_t>(top + y) * kAtlasWidth + left + x] = 255;
        }
    }
    return atlas;
}

float TextWidth(const std::string& text) {
    // The copy is needed because stb_easy_font_width takes a non-const pointer.
    std::string copy = text;
    return static_cast<float>(stb_easy_font_width(copy.data()));
}

void DrawText(ScreenBatch& batch, float x, float y, float scale, const std::string& text) {
    float penX = x, penY = y;
    for (const char c : text) {
        // A newline returns the pen to x and moves it down by one scaled line.
        if (c == '\n') {
            penX = x;
            penY += kTextLineHeight * scale;
            continue;
        }
        // Characters outside the atlas are dropped without moving the pen.
        if (c < kFirstGlyph || c > kLastGlyph) continue;
        const int index = c - kFirstGlyph;
        const InkBox& ink = InkBoxes()[index];
        // An inkless glyph such as a space adds no quad but still advances the pen.
        if (ink.right > ink.left) {
            const glm::vec2 cell(index % kAtlasColumns * kGlyphCellWidth, index / kAtlasColumns * kGlyphCellHeight);
            const glm::vec2 inkTopLeft(ink.left, ink.top), inkSize(ink.right - ink.left, ink.bottom - ink.top);
            const glm::vec2 atlasSize(kAtlasWidth, kAtlasHeight);
            batch.Glyph(glm::vec2(penX, penY) + inkTopLeft * scale, inkSize * scale, (cell + inkTopLeft) / atlasSize,
                        inkSize / atlasSize);
        }
        penX += Advance(c) * scale;
    }
}

}  // namespace host
