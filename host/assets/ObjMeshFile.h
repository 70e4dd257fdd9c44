// Meshes stored as Wavefront OBJ files: vertex positions in the vessel frame, in metres, and
// polygon faces. Texture coordinates and normals are checked but not kept; every other statement
// (groups, materials, smoothing, lines) is read past.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Mesh.h"

namespace host {

// Reads the file, cutting each face into a fan of triangles. Throws Error as "file:line: problem"
// (without the line when the problem is the whole file): a number that is malformed or not
// finite, a vertex with other than 3 coordinates (4 with a weight, 6 with a colour), a face
// index that is not a whole number or names no vertex, no face at all.
Mesh ReadObjMesh(const std::filesystem::path& file);
// The same from the file's text; source names it in messages.
Mesh ParseObjMesh(std::string_view text, const std::string& source);

}  // namespace host
