// The ground's texture, made by the program: fields, woods, soil and a fine grain in one image, so
// the ground costs one texture sample a pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

constexpr int kGroundTextureSize = 1024;  // texels on a side, a power of two for mipmaps

// RGBA rows, tileable on both axes: a patchwork of fields of several crops and soils with woods
// over them, every texel grained, so at a tile of two kilometres fields show motion from high up
// and the grain from low down. Alpha is 255.
std::vector<std::uint8_t> MakeGroundTexture(std::uint32_t seed);

}  // namespace host
