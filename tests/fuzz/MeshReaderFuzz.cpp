// libFuzzer target: any bytes through the OBJ mesh reader must end in an error naming the file, or
// in a mesh whose every vertex is finite and every triangle names a vertex it has.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "assets/ObjMeshFile.h"
#include "base/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const host::Mesh mesh = host::ParseObjMesh({reinterpret_cast<const char*>(data), size}, "fuzz.obj");
        if (mesh.triangles.empty() || mesh.triangles.size() % 3 != 0) __builtin_trap();
        for (const glm::vec3& v : mesh.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
        for (const std::uint32_t index : mesh.triangles)
            if (index >= mesh.vertices.size()) __builtin_trap();
    } catch (const host::Error& e) {
        if (std::string_view(e.what()).rfind("fuzz.obj:", 0) != 0) __builtin_trap();  // every refusal names the file
    }
    return 0;
}
