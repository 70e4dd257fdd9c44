/*
 * Parses Wavefront OBJ text into a Mesh. Run cuts the text into lines, and ReadLine splits each
 * into words and acts on the keyword: it keeps vertex positions and records each face as a Polygon
 * of zero-based vertex indexes. A positive index may name a vertex that comes later in the file,
 * so Finish checks those bounds only once every vertex is known, then fans each polygon into
 * triangles. Each problem is thrown as an Error through Fail, which adds the source name and the
 * current line. ReadObjMesh first reads the whole file through ReadInputFile.
 */
#include "ObjMeshFile.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/Error.h"
#include "base/FiniteNumber.h"
#include "base/InputFile.h"
#include "base/Text.h"

namespace host {

namespace {

// A face of more corners than this is a sign of a broken file, not of a shape.
constexpr std::size_t kMaxCorners = 255;

// The face's own line is kept so that a bad index found later in Finish is still reported at the
// line of its face.
struct Polygon {
    std::size_t line;
    std::vector<std::int64_t> corners;  // vertex indexes from 0, checked once every vertex is known
};

class ObjParser {
public:
    // The source name is held by reference, so it must outlive the parser; ParseObjMesh's argument
    // does, since the parser lives only for that call.
    explicit ObjParser(const std::string& source) : source(source) {}

    Mesh Run(std::string_view text) {
        // Lines end at "\n", "\r\n" or a lone "\r".
        while (!text.empty()) {
            ++line;
            const std::size_t end = text.find_first_of("\r\n");
            ReadLine(text.substr(0, end));
            if (end == std::string_view::npos) break;
            // "\r\n" is taken as one line ending, so it does not count as two lines; a lone "\r"
            // or "\n" removes one character.
            text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
        }
        return Finish();
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw Error(source + ":" + std::to_string(line) + ": " + problem);
    }

    static std::vector<std::string_view> Words(std::string_view text) {
        std::vector<std::string_view> words;
        std::size_t pos = 0;
        while ((pos = text.find_first_not_of(" \t", pos)) != std::string_view::npos) {
            // find_first_of gives npos for the last word, and min turns that into the end of the
            // text.
            const std::size_t end = std::min(text.find_first_of(" \t", pos), text.size());
            words.push_back(text.substr(pos, end - pos));
            pos = end;
        }
        return words;
    }

    void ReadLine(std::string_view text) {
        // Everything from '#' onwards is a comment, even in the middle of a line.
        text = text.substr(0, text.find('#'));
        const std::vector<std::string_view> words = Words(text);
        if (words.empty()) return;
        const std::string_view key = words[0];
        const std::size_t given = words.size() - 1;
        if (key == "v") {
            // given counts the words after the keyword: 3 is x y z, 4 adds a weight, and 6 adds r
            // g b. Any other count, 5 included, is refused.
            if (given != 3 && given != 4 && given != 6)
                Fail("a vertex needs three coordinates x y z (then optionally a weight, or a colour r g b), got " +
                     std::to_string(given) + " numbers");
            glm::vec3 p;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<float>(Number(words[k + 1]));
            // The numbers after x y z are only checked for form and then dropped: with given 6,
            // words[4] to words[6] are the colour.
            for (std::size_t k = 4; k <= given; ++k) Number(words[k]);
            mesh.vertices.push_back(p);
        } else if (key == "vt" || key == "vn") {
            const bool normal = key == "vn";
            if (normal ? given != 3 : (given < 1 || given > 3))
                Fail(std::string(normal ? "a normal needs three numbers" : "a texture coordinate needs one to three numbers") +
                     ", got " + std::to_string(given));
            // These numbers are checked so that a malformed file is refused, but none of them
            // reaches the mesh.
            for (std::size_t k = 1; k <= given; ++k) Number(words[k]);
        } else if (key == "f") {
            if (given < 3) Fail("a face needs at least three corners");
            if (given > kMaxCorners) Fail("a face has more than " + std::to_string(kMaxCorners) + " corners");
            Polygon polygon{line, {}};
            for (std::size_t k = 1; k <= given; ++k) polygon.corners.push_back(Corner(words[k]));
            polygons.push_back(std::move(polygon));
        }
    }

    // A coordinate: a decimal number that a float can hold, and nothing else.
    double Number(std::string_view word) const {
        double value = 0;
        const NumberProblem problem = ParseFiniteNumber(word, value);
        // On failure the value stays 0, so the FLT_MAX test only catches words that parsed. For
        // example, 1e39 fits a double but not a float, so it gets the range message, not "not a
        // number".
        if (problem == NumberProblem::OutOfRange || std::abs(value) > FLT_MAX)
            Fail("vertex coordinates out of range: " + Quote(word));
        if (problem != NumberProblem::None) Fail(Quote(word) + " is not a number");
        return value;
    }

    // An index from 1, or counted back from the last one read with -1; 0 names nothing.
    std::int64_t Index(std::string_view word, std::string_view corner, const char* what) const {
        std::int64_t index = 0;
        const auto [stop, ec] = std::from_chars(word.data(), word.data() + word.size(), index);
        // from_chars takes no '+', so "+1" is refused here, along with trailing text, a value too
        // large for int64 and 0.
        if (ec != std::errc() || stop != word.data() + word.size() || index == 0)
            Fail("face corner " + Quote(corner) + ": " + Quote(word) + " is not a " + what + " index (1, 2, ... or -1, -2, ...)");
        return index;
    }

    // v, v/vt, v//vn or v/vt/vn. Only the vertex is kept: texture coordinates and normals are
    // checked for their form alone.
    std::int64_t Corner(std::string_view corner) {
        const std::vector<std::string_view> parts = SplitAt(corner, '/');
        // One part is v. Two parts need a non-empty vt. Three parts allow an empty vt (v//vn) but
        // need vn. An empty v is caught by Index.
        if (parts.size() > 3 || (parts.size() == 2 && parts[1].empty()) || (parts.size() == 3 && parts[2].empty()))
            Fail("face corner " + Quote(corner) + " is not v, v/vt, v//vn or v/vt/vn");
        if (parts.size() > 1 && !parts[1].empty()) Index(parts[1], corner, "texture coordinate");
        if (parts.size() > 2) Index(parts[2], corner, "normal");
        const std::int64_t vertex = Index(parts[0], corner, "vertex");
        // A positive index is converted to zero-based, so "3" becomes 2. It may still be past the
        // vertices read so far.
        if (vertex > 0) return vertex - 1;  // checked once every vertex is known
        const std::size_t readSoFar = mesh.vertices.size();
        // -(vertex+1) is the distance back from the last vertex. It cannot overflow, even for the
        // smallest int64. With 5 vertices read, -5 gives 4 < 5 and returns index 0, while -6 gives
        // 5 and fails.
        if (static_cast<std::uint64_t>(-(vertex + 1)) >= readSoFar)
            Fail("face refers to a vertex that does not exist (corner " + Quote(corner) + " counts back past the first of " +
                 std::to_string(readSoFar) + " vertices read so far)");
        return static_cast<std::int64_t>(readSoFar) + vertex;
    }

    Mesh Finish() {
        const std::size_t count = mesh.vertices.size();
        for (const Polygon& polygon : polygons) {
            for (const std::int64_t v : polygon.corners)
                if (static_cast<std::uint64_t>(v) >= count) {
                    // Fail reports the current line, so it is set to the face's line first.
                    line = polygon.line;
                    Fail("face refers to a vertex that does not exist (the file has " + std::to_string(count) + " vertices)");
                }
            // The fan takes corners 0, k and k+1. A face a b c d gives (a,b,c) and (a,c,d), and an
            // n-corner face gives n-2 triangles.
            for (std::size_t k = 1; k + 1 < polygon.corners.size(); ++k)
                for (const std::int64_t v : {polygon.corners[0], polygon.corners[k], polygon.corners[k + 1]})
                    mesh.triangles.push_back(static_cast<std::uint32_t>(v));
        }
        // This has no line number, since the problem belongs to the whole file.
        if (mesh.triangles.empty()) throw Error(source + ": no faces, so nothing to draw");
        return std::move(mesh);
    }

    const std::string& source;
    std::size_t line = 0;
    std::vector<Polygon> polygons;
    Mesh mesh;
};

std::string ReadWhole(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    // A missing file gets its own message before reading; every other fault comes from
    // ReadInputFile.
    if (!std::filesystem::exists(file, ec)) throw Error(name + ": mesh file not found");
    return ReadInputFile(file, "a mesh of ours");
}

}  // namespace

Mesh ParseObjMesh(std::string_view text, const std::string& source) { return ObjParser(source).Run(text); }

Mesh ReadObjMesh(const std::filesystem::path& file) { return ParseObjMesh(ReadWhole(file), file.string()); }

}  // namespace host
