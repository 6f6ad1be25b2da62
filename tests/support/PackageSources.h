#pragma once
// Small package sources for tests: a folder of named files, written fresh.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace support {

using FileTree = std::map<std::string, std::string>;  // relative name -> bytes

inline void WriteTree(const std::filesystem::path& dir, const FileTree& files) {
    std::filesystem::remove_all(dir);
    for (auto& [name, bytes] : files) {
        const auto file = dir / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace support
