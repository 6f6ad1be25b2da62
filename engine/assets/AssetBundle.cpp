/*
 * Packs a folder's files into one byte string and reads them back by name. BuildData lays out the
 * entry table with the files' bytes behind it, and BuildFile wraps the result in the form the
 * packing calls for. For reading, Open and FromMemory both hand ParseTable a small read callback,
 * so a single parser checks the table wherever the bytes come from. A reader is returned only
 * after that check has passed, and Read relies on it when it takes offsets and sizes from the
 * table.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Format.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'B', 'S', 'B', '1'};
constexpr uint32_t kMaxEntries = 1u << 20;
constexpr size_t kMaxNameBytes = 1024;
// The lead-in of offset bundles: a mark, then zeros.
constexpr char kLeadInMark[] = "BSPK-OFFSET";

// Lowest byte first, whatever the machine's own order: 258 in 2 bytes becomes 02 01. Bits above
// the given byte count are dropped.
void PutLe(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The step through unsigned char matters where char is signed: a byte of FF would otherwise widen
// to all ones and spoil the higher bytes.
uint64_t GetLe(const char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

}  // namespace

const char* BundlePackingName(BundlePacking p) {
    switch (p) {
        case BundlePacking::Offset: return "offset";
        case BundlePacking::Stream: return "stream";
        case BundlePacking::Memory: return "memory";
    }
    return "offset";
}

std::optional<BundlePacking> ParseBundlePacking(const std::string& name) {
    if (name == "offset") return BundlePacking::Offset;
    if (name == "stream") return BundlePacking::Stream;
    if (name == "memory") return BundlePacking::Memory;
    return std::nullopt;
}

// Collects the whole table first and checks the offsets afterwards, since the table's end is known
// only once the last name length has been read. A failure can leave m_entries partly filled; both
// callers then drop the reader.
bool AssetBundleReader::ParseTable(const std::function<bool(char*, size_t)>& readExact, uint64_t dataSize,
                                   std::string& error) {
    char head[8];
    if (dataSize < sizeof(head) || !readExact(head, sizeof(head)) || std::memcmp(head, kMagic, 4) != 0) {
        error = "not a bundle (no bundle header)";
        return false;
    }
    const auto count = static_cast<uint32_t>(GetLe(head + 4, 4));
    if (count > kMaxEntries) {
        error = Format("bundle claims {0} entries", static_cast<int64_t>(count));
        return false;
    }
    uint64_t tableEnd = sizeof(head);
    std::vector<std::pair<std::string, BundleEntry>> read;
    for (uint32_t i = 0; i < count; ++i) {
        char len[2];
        if (!readExact(len, 2)) {
            error = "bundle table cut short";
            return false;
        }
        const auto nameLen = static_cast<size_t>(GetLe(len, 2));
        if (nameLen == 0 || nameLen > kMaxNameBytes) {
            error = "bundle entry with a bad name length";
            return false;
        }
        std::string name(nameLen, '\0');
        char nums[16];
        if (!readExact(name.data(), nameLen) || !readExact(nums, 16)) {
            error = "bundle table cut short";
            return false;
        }
        // Two bytes of length, the name, then two 8-byte numbers. A single entry named "a.txt"
        // puts the table's end at 8 + 2 + 5 + 16 = 31, the lowest offset its data may have.
        tableEnd += 2 + nameLen + 16;
        read.push_back({std::move(name), BundleEntry{GetLe(nums, 8), GetLe(nums + 8, 8)}});
    }
    if (tableEnd > dataSize) {
        error = "bundle table longer than the bundle";
        return false;
    }
    for (auto& [name, e] : read) {
        // The size is compared with what remains after the offset, because offset + size could
        // wrap around in 64 bits and pass as small. An empty entry may sit exactly at the end of
        // the data.
        if (e.offset < tableEnd || e.offset > dataSize || e.size > dataSize - e.offset) {
            error = "bundle entry \"" + name + "\" lies outside the bundle";
            return false;
        }
        if (!m_entries.emplace(name, e).second) {
            error = "bundle holds \"" + name + "\" twice";
            return false;
        }
    }
    return true;
}

std::unique_ptr<AssetBundleReader> AssetBundleReader::Open(StreamOpener open, uint64_t dataStart, size_t readBuffer,
                                                           std::string& error) {
    std::unique_ptr<AssetBundleReader> r(new AssetBundleReader());
    r->m_open = std::move(open);
    r->m_dataStart = dataStart;
    // With a buffer of 0, Read would ask for 0 bytes, get 0 and report the file as cut short.
    r->m_readBuffer = std::max<size_t>(readBuffer, 1);
    auto stream = r->m_open ? r->m_open() : nullptr;
    if (!stream || !stream->IsOpen()) {
        error = "cannot open the bundle file";
        return nullptr;
    }
    const uint64_t length = stream->Length();
    if (length < dataStart || !stream->Seek(dataStart)) {
        error = "bundle file shorter than its lead-in";
        return nullptr;
    }
    auto readExact = [&](char* buf, size_t n) { return stream->Read(buf, n) == n; };
    if (!r->ParseTable(readExact, length - dataStart, error)) return nullptr;
    return r;
}

std::unique_ptr<AssetBundleReader> AssetBundleReader::FromMemory(std::string data, std::string& error) {
    std::unique_ptr<AssetBundleReader> r(new AssetBundleReader());
    size_t at = 0;
    auto readExact = [&](char* buf, size_t n) {
        if (n > data.size() - at) return false;
        std::memcpy(buf, data.data() + at, n);
        at += n;
        return true;
    };
    if (!r->ParseTable(readExact, data.size(), error)) return nullptr;
    r->m_memory = std::move(data);
    return r;
}

std::optional<std::string> AssetBundleReader::Read(const std::string& name, std::string& error) const {
    auto it = m_entries.find(name);
    if (it == m_entries.end()) {
        error = "the bundle holds no \"" + name + "\"";
        return std::nullopt;
    }
    const BundleEntry& e = it->second;
    if (m_memory) return m_memory->substr(e.offset, e.size);
    auto stream = m_open();
    if (!stream || !stream->IsOpen() || !stream->Seek(m_dataStart + e.offset)) {
        error = "cannot open the bundle file";
        return std::nullopt;
    }
    std::string out(e.size, '\0');
    size_t done = 0;
    while (done < out.size()) {
        size_t n = stream->Read(out.data() + done, std::min(m_readBuffer, out.size() - done));
        if (n == 0) {
            error = "bundle file cut short";
            return std::nullopt;
        }
        done += n;
    }
    return out;
}

namespace AssetBundleWriter {

std::string BuildData(const std::vector<std::pair<std::string, std::string>>& files) {
    // Eight bytes of mark and count come first. The table's size must be known before the first
    // offset is written, because offsets count from the start of the data and the files' bytes
    // begin right after the table.
    uint64_t tableSize = 8;
    for (auto& [name, bytes] : files) tableSize += 2 + name.size() + 16;
    std::string out(kMagic, 4);
    PutLe(out, files.size(), 4);
    uint64_t offset = tableSize;
    for (auto& [name, bytes] : files) {
        PutLe(out, name.size(), 2);
        out += name;
        PutLe(out, offset, 8);
        PutLe(out, bytes.size(), 8);
        offset += bytes.size();
    }
    // Same order as the table loop, or the offsets written there would point at other files'
    // bytes.
    for (auto& [name, bytes] : files) out += bytes;
    return out;
}

std::string BuildFile(const std::string& data, BundlePacking packing, const std::function<char(char)>& scramble) {
    if (packing == BundlePacking::Stream) {
        std::string out = data;
        for (char& c : out) c = scramble(c);
        return out;
    }
    std::string out(AssetBundleReader::kLeadIn, '\0');
    std::memcpy(out.data(), kLeadInMark, sizeof(kLeadInMark) - 1);
    return out + data;
}

}  // namespace AssetBundleWriter

}  // namespace engine
