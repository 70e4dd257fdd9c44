/*
 * Builds a tileable RGBA detail texture from a seed by summing octaves of value noise on wrapped
 * lattices. Each texel combines three noise fields and some per-texel jitter. A copse mask comes
 * from coarse noise, a broad soil shade from middle noise, and a grain from fine noise. Together
 * they give a grey shade, which turns darker and greener where the copse mask is high. Every value
 * comes from hashing integer coordinates and the seed, so the same seed always gives the same
 * image.
 */
#include "GroundTexture.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr int kSize = kGroundTextureSize;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// The low 24 bits are divided by 2^24, which gives [0, 1); 0xffffff maps to just under 1.
double Random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / 16777216.0; }

// Value noise on a lattice of `cells` per side, wrapped so the image tiles.
double ValueNoise(double x, double y, int cells, std::uint32_t seed) {
    // Maps a texel to lattice space: with 16 cells on a 1024 side each cell spans 64 texels, so x
    // = 100 lies in cell 1 at t = 0.5625.
    const double fx = x * cells / kSize, fy = y * cells / kSize;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    // Smoothstep, 3t² − 2t³, makes the blend meet each lattice point with zero slope, which hides
    // the grid; t = 0.5 stays 0.5.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) {
        // Taking indexes modulo `cells`, with `+ cells` to handle negatives, makes lattice point
        // `cells` the same as point 0, which is what makes the image tile.
        return Random01(static_cast<std::uint32_t>((i % cells + cells) % cells),
                        static_cast<std::uint32_t>((j % cells + cells) % cells), seed);
    };
    const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

double Fbm(double x, double y, int cells, int octaves, std::uint32_t seed) {
    double sum = 0, weight = 0, amplitude = 1;
    // Each octave doubles the cells, halves the amplitude and uses its own seed, and octaves stop
    // once the cells exceed the texture side; 128 cells over 3 octaves uses 128, 256 and 512.
    // Dividing by the summed weights keeps the result in [0, 1].
    for (int o = 0; o < octaves && cells <= kSize; ++o, cells *= 2, amplitude *= 0.5) {
        sum += amplitude * ValueNoise(x, y, cells, seed + o);
        weight += amplitude;
    }
    return sum / weight;
}

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); }

}  // namespace

std::vector<std::uint8_t> MakeGroundTexture(std::uint32_t seed) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* t = &texels[(static_cast<std::size_t>(y) * kSize + x) * 4];
            // Copses where a smooth noise is high, with ragged edges: darker and greener.
            const double copse = std::clamp((Fbm(x, y, 16, 5, seed + 200) - 0.6) / 0.05, 0.0, 1.0);
            const double soil = 0.85 + 0.3 * Fbm(x, y, 32, 3, seed + 300);
            // Grain is contrast-stretched fine noise in 0.7 to 1.3, plus or minus 0.08 of
            // per-texel jitter.
            const double grain = 0.7 + 0.6 * std::clamp(0.5 + 1.6 * (Fbm(x, y, 128, 3, seed + 100) - 0.5), 0.0, 1.0) +
                                 0.16 * (Random01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 400) - 0.5);
            const double shade = 0.5 * soil * grain;
            // A full copse keeps 0.45 of red and blue but 0.65 of green.
            t[0] = Byte(shade * (1 - 0.55 * copse));
            t[1] = Byte(shade * (1 - 0.35 * copse));
            t[2] = Byte(shade * (1 - 0.55 * copse));
            t[3] = 255;
        }
    }
    return texels;
}

}  // namespace host
