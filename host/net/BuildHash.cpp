/*
 * Hashes the given files, plus the regular files directly inside each given folder in sorted
 * order, as one buffer of names and bytes.
 */
#include "BuildHash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "io/ReplayFile.h"

namespace host::net {

std::uint64_t BuildHash(const std::vector<std::filesystem::path>& filesAndFolders) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& path : filesAndFolders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(path, ec)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::filesystem::path> within;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            if (entry.is_regular_file(ec)) within.push_back(entry.path());
        // Sorted so the hash does not depend on the order in which the directory lists its
        // entries.
        std::sort(within.begin(), within.end());
        files.insert(files.end(), within.begin(), within.end());
    }
    std::string all;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        // Each file's name and a newline go before its bytes, so a rename changes the hash; a file
        // that does not open adds only its name.
        all += file.filename().string() + '\n';
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return ContentHash(all);
}

}  // namespace host::net
