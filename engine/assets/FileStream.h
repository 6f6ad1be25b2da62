#pragma once
// The platform's file stream: a file opened for reading or writing with a
// position. Read is virtual so that a stream can transform what it hands out
// (a package's scrambled bundles). Not shared between threads.

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

enum class FileMode { Open, Create, OpenOrCreate, Append };
enum class FileAccess { Read, Write, ReadWrite };
enum class FileShare { None, Read, Write, ReadWrite };

class FileStream {
public:
    FileStream(const std::string& path, FileMode mode);
    FileStream(const std::string& path, FileMode mode, FileAccess access, FileShare share, int bufferSize,
               bool useAsync);
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Name() const { return m_path; }
    // Up to count bytes from the position on; fewer at the end, 0 on failure.
    virtual size_t Read(char* buffer, size_t count);
    bool Seek(uint64_t position);
    uint64_t Position() const { return m_position; }
    uint64_t Length() const;

private:
    void OpenFile(FileMode mode, FileAccess access, int bufferSize);
    std::string m_path;
    std::FILE* m_file = nullptr;
    uint64_t m_position = 0;
};

}  // namespace engine
