#include "MeshLibrary.h"

#include <cctype>

#include "ObjMeshFile.h"
#include "base/Error.h"
#include "base/ProgramDirectory.h"

namespace host {

namespace {

// Parts of letters, digits, '_', '-' and '.', none of them "." or "..": a name never leaves the
// mesh directory, whatever a module passes. Empty when the name is not like that.
std::string NormalisedName(const std::string& name) {
    if (name.empty() || name.size() > 200) return {};
    std::string normal;
    std::string part;
    auto closePart = [&](bool last) {
        if (part.empty() || part == "." || part == "..") return false;
        normal += part;
        if (!last) normal += '/';
        part.clear();
        return true;
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!closePart(false)) return {};
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.') {
            part += c;
        } else {
            return {};
        }
    }
    return closePart(true) ? normal : std::string{};
}

}  // namespace

MeshLibrary::MeshLibrary() : directory(DefaultMeshDirectory()) {}

void MeshLibrary::SetDirectory(std::filesystem::path dir) {
    directory = std::move(dir);
    cache.clear();
}

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& name,
                                             const std::function<void(const std::string&)>& report) {
    const std::string normal = NormalisedName(name);
    // A bad name never equals a normalised one, so it can be remembered under itself.
    const std::string& key = normal.empty() ? name : normal;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const Mesh> mesh;
    if (normal.empty()) {
        report("mesh '" + name + "': not a mesh name (parts of letters, digits, '_', '-' and '.', joined by '/')");
    } else {
        try {
            mesh = std::make_shared<const Mesh>(ReadObjMesh(directory / (normal + ".obj")));
        } catch (const Error& e) {
            report("mesh '" + name + "': " + e.what());
        }
    }
    cache.emplace(key, mesh);
    return mesh;
}

std::vector<std::string> MeshLibrary::ReadAll() {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    std::error_code ec;
    if (!fs::exists(directory, ec)) return problems;  // every mesh is missing: each says so when asked for
    for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".obj") continue;
        const fs::path relative = it->path().lexically_relative(directory);
        std::string name = (relative.parent_path() / relative.stem()).generic_string();
        // A file no mesh name can reach is never drawn.
        if (NormalisedName(name) != name || cache.count(name)) continue;
        try {
            cache.emplace(std::move(name), std::make_shared<const Mesh>(ReadObjMesh(it->path())));
        } catch (const Error& e) {
            problems.push_back(e.what());
        }
    }
    if (ec) problems.push_back(directory.string() + ": cannot read the mesh directory: " + ec.message());
    return problems;
}

std::filesystem::path DefaultMeshDirectory() {
    return DataDirectory() / "meshes";
}

}  // namespace host
