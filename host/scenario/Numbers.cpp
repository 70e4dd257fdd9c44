/*
 * Formats and parses the numbers and words of scenario text, where a blank is a space, tab or
 * carriage return throughout.
 */
#include "Numbers.h"

#include <charconv>
#include <cstdio>

#include "base/FiniteNumber.h"

namespace host::scenario {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string FormatNumber(double value) {
    char buffer[64];
    // With no format given, to_chars writes the shortest text that reads back exactly; 64 bytes
    // hold any double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatForPeople(double value) {
    char buffer[64];
    // %.15g shows 1e7 as 10000000 and 0.1 as 0.1.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

bool ParseNumber(std::string_view word, double& value) {
    return ParseFiniteNumber(word, value) == NumberProblem::None;
}

bool ParseUnsigned(std::string_view word, std::uint64_t& value) {
    std::uint64_t parsed = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // from_chars takes no sign or blank, so "+5", " 5" and "5x" fail, as does anything past
    // UINT64_MAX; value stays unchanged on failure.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size()) return false;
    value = parsed;
    return true;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace host::scenario
