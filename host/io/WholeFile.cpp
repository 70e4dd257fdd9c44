/*
 * Writes the text to a ".part" file beside the target and then renames it over the target, so the
 * target only ever receives a complete write. On failure the partial file is removed and an Error
 * naming the target is thrown.
 */
#include "WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "base/Error.h"

namespace host {

void WriteWholeFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    std::error_code ec;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) throw Error(path.string() + ": cannot write: " + std::strerror(errno));
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.close();
        // close() flushes, so a failed write may only show here.
        if (!file) {
            std::filesystem::remove(temporary, ec);
            throw Error(path.string() + ": cannot write: " + std::strerror(errno));
        }
    }
    // The stream is already closed when its block ends.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw Error(path.string() + ": cannot write: " + ec.message());
    }
}

}  // namespace host
