#include "Text.h"

#include <vector>

#include <stb/stb_easy_font.h>

#include "ScreenBatch.h"

namespace host {

namespace {

struct FontVertex {
    float x, y, z;
    unsigned char colour[4];
};

}  // namespace

float TextWidth(const std::string& text) {
    std::string copy = text;
    return static_cast<float>(stb_easy_font_width(copy.data()));
}

void DrawText(ScreenBatch& batch, float x, float y, float scale, const std::string& text) {
    // About 270 bytes of quads a character; the font stops at the end of the buffer.
    std::vector<FontVertex> quads(300 * (text.size() + 1) / sizeof(FontVertex));
    std::string copy = text;
    const int count = stb_easy_font_print(0, 0, copy.data(), nullptr, quads.data(),
                                          static_cast<int>(quads.size() * sizeof(FontVertex)));
    const glm::vec2 origin(x, y);
    auto at = [&](const FontVertex& v) { return origin + glm::vec2(v.x, v.y) * scale; };
    for (int q = 0; q < count; ++q) {
        const FontVertex* v = &quads[static_cast<std::size_t>(q) * 4];
        batch.Quad(at(v[0]), at(v[1]), at(v[2]), at(v[3]));
    }
}

}  // namespace host
