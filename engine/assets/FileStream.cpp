/*
 * Wraps a C FILE handle with a tracked position. The constructors open the file through OpenFile;
 * a failed open leaves the handle null, after which Read gives 0 and Seek false, so callers check
 * IsOpen instead of catching an exception.
 */
#include "engine/assets/FileStream.h"

#include <filesystem>

namespace engine {

FileStream::FileStream(const std::string& path, FileMode mode)
    : FileStream(path, mode, mode == FileMode::Open ? FileAccess::Read : FileAccess::Write, FileShare::Read, 4096,
                 false) {}

FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access, FileShare, int bufferSize, bool)
    : m_path(path) {
    OpenFile(mode, access, bufferSize);
}

FileStream::~FileStream() {
    if (m_file) std::fclose(m_file);
}

void FileStream::OpenFile(FileMode mode, FileAccess access, int bufferSize) {
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(m_path, ec);
    const char* how = nullptr;
    switch (mode) {
        case FileMode::Open:
            // A missing file is left unopened; Open never creates one.
            if (!exists) return;
            how = access == FileAccess::Read ? "rb" : "r+b";
            break;
        case FileMode::Create: how = access == FileAccess::Write ? "wb" : "w+b"; break;
        case FileMode::OpenOrCreate:
            // An existing file is opened with "r+b" even for writing alone, because "wb" would
            // empty it.
            how = exists ? (access == FileAccess::Read ? "rb" : "r+b") : (access == FileAccess::Write ? "wb" : "w+b");
            break;
        case FileMode::Append: how = "ab"; break;
    }
    m_file = std::fopen(m_path.c_str(), how);
    // setvbuf is only valid before the first read or write on the handle.
    if (m_file && bufferSize > 0) std::setvbuf(m_file, nullptr, _IOFBF, static_cast<size_t>(bufferSize));
    // Appending starts at the end, so the position starts at the current size: 100 for a file of
    // 100 bytes.
    if (m_file && mode == FileMode::Append) m_position = Length();
}

size_t FileStream::Read(char* buffer, size_t count) {
    if (!m_file || count == 0) return 0;
    size_t n = std::fread(buffer, 1, count, m_file);
    m_position += n;
    return n;
}

bool FileStream::Seek(uint64_t position) {
    if (!m_file || std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0) return false;
    m_position = position;
    return true;
}

// Asks the file system, so bytes still in the write buffer are not counted; 0 also stands for an
// error.
uint64_t FileStream::Length() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(m_path, ec);
    return ec ? 0 : static_cast<uint64_t>(size);
}

}  // namespace engine
