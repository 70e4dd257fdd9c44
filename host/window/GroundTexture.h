// The ground's texture, made by the program: tileable noise at three scales in one image.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

constexpr int kGroundTextureSize = 512;  // texels on a side, a power of two for mipmaps

// RGBA rows, tileable on both axes. Red: fields, a patchwork of parcels each of one value; green:
// fine grain; blue: smooth rolling noise (woods and soil); alpha: 255.
std::vector<std::uint8_t> MakeGroundTexture(std::uint32_t seed);

}  // namespace host
