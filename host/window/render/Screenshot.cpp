/*
 * Reads the back buffer as tightly packed RGB, encodes it as a PNG in memory with stb_image_write,
 * and writes it out with ReplaceFile.
 */
#include "Screenshot.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "Gl.h"
#include "base/Error.h"
#include "base/OutputFile.h"

namespace host {

void SaveScreenshot(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Rows are then exactly width·3 bytes, the stride that the PNG encoder is given.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom-up, PNG's top-down.
    stbi_flip_vertically_on_write(1);
    std::string png;
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, pixels.data(), width * 3))
        throw Error("cannot encode the screenshot " + path);
    ReplaceFile(path, png);
}

}  // namespace host
