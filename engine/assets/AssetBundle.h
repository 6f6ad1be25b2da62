#pragma once
// Bundles: the files of one package folder packed together. A bundle's data is
//   "BSB1", u32 entry count, per entry { u16 name length, name, u64 offset, u64 size },
//   then the entries' bytes (offsets count from the start of the data),
// all little-endian. How a bundle file holds that data is its packing: after a
// 32-byte lead-in ("offset"), scrambled byte by byte from the first byte
// ("stream"), or handed over in memory by the game ("memory").

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FileStream.h"

namespace engine {

enum class BundlePacking { Offset, Stream, Memory };

const char* BundlePackingName(BundlePacking p);
std::optional<BundlePacking> ParseBundlePacking(const std::string& name);

struct BundleEntry {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// Reads the entries of one bundle. The table is read once; each Read opens
// the bundle's stream anew, so a reader holds no file open between loads.
class AssetBundleReader {
public:
    static constexpr uint64_t kLeadIn = 32;
    // A fresh stream over the bundle file positioned anywhere, plus where the data begins.
    using StreamOpener = std::function<std::unique_ptr<FileStream>()>;

    // Reads the table; nothing (and why) for a bundle that is not one.
    static std::unique_ptr<AssetBundleReader> Open(StreamOpener open, uint64_t dataStart, size_t readBuffer,
                                                   std::string& error);
    // A bundle whose data is in memory (the game's memory way).
    static std::unique_ptr<AssetBundleReader> FromMemory(std::string data, std::string& error);

    const std::map<std::string, BundleEntry>& entries() const { return m_entries; }
    std::optional<std::string> Read(const std::string& name, std::string& error) const;

private:
    bool ParseTable(const std::function<bool(char*, size_t)>& readExact, uint64_t dataSize, std::string& error);
    StreamOpener m_open;
    uint64_t m_dataStart = 0;
    size_t m_readBuffer = 1024;
    std::optional<std::string> m_memory;
    std::map<std::string, BundleEntry> m_entries;
};

namespace AssetBundleWriter {
// The bundle data of these files (name, bytes), in the given order.
std::string BuildData(const std::vector<std::pair<std::string, std::string>>& files);
// The bundle file for a packing; scramble is the game's byte transform (stream packing).
std::string BuildFile(const std::string& data, BundlePacking packing, const std::function<char(char)>& scramble);
}  // namespace AssetBundleWriter

}  // namespace engine
