// The ground's detail texture, made by the program: soil, copses and a fine grain that the
// ground near the eye lays over its fields.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

constexpr int kGroundTextureSize = 1024;  // texels on a side, a power of two for mipmaps

// RGBA rows, tileable on both axes, grey about one half with greener copses; alpha is 255.
std::vector<std::uint8_t> MakeGroundTexture(std::uint32_t seed);

}  // namespace host
