#include "TeamColour.h"

#include <cctype>
#include <cstdint>
#include <iterator>

namespace host {

namespace {

struct NamedColour {
    const char* word;
    glm::vec3 colour;
};

constexpr NamedColour kNamedColours[] = {
    {"red", {0.80f, 0.16f, 0.12f}},    {"blue", {0.16f, 0.32f, 0.85f}},   {"green", {0.20f, 0.62f, 0.22f}},
    {"yellow", {0.92f, 0.78f, 0.15f}}, {"gold", {0.85f, 0.66f, 0.18f}},   {"orange", {0.95f, 0.48f, 0.10f}},
    {"purple", {0.52f, 0.22f, 0.68f}}, {"violet", {0.55f, 0.30f, 0.80f}}, {"white", {0.92f, 0.92f, 0.92f}},
    {"black", {0.12f, 0.12f, 0.14f}},  {"grey", {0.50f, 0.52f, 0.55f}},   {"gray", {0.50f, 0.52f, 0.55f}},
};

// Apart from each other and from the named colours' red and blue.
constexpr glm::vec3 kPalette[] = {{0.78f, 0.80f, 0.84f}, {0.90f, 0.72f, 0.20f}, {0.25f, 0.65f, 0.60f},
                                  {0.62f, 0.35f, 0.70f}, {0.55f, 0.62f, 0.25f}, {0.88f, 0.50f, 0.45f}};

std::string StemOf(const std::string& name) {
    std::string stem;
    for (const char c : name) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '*' || c == ' ') break;
        stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return stem;
}

}  // namespace

glm::vec3 TeamColourOf(const std::string& vesselName) {
    const std::string stem = StemOf(vesselName);
    for (const NamedColour& named : kNamedColours)
        if (stem.find(named.word) != std::string::npos) return named.colour;
    // FNV-1a: the same stem gives the same colour on every machine.
    std::uint32_t hash = 2166136261u;
    for (const char c : stem) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return kPalette[hash % std::size(kPalette)];
}

}  // namespace host
