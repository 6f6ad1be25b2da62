/*
 * Turns Base64 text into readable UTF-8 in passes that each yield a whole string: Base64Decode
 * gives the gzip bytes, Decompress inflates them under a size cap, and SanitizeUtf8 repairs the
 * result if it holds a non-ASCII byte. Encode goes the other way through Compress and
 * Base64Encode, without repairing the text. The methods share no mutable state, just the alphabet
 * and the table derived from it at compile time. Bad input surfaces as an exception, which
 * TryDecode turns into an empty optional.
 */
#include "game/framework/CompressedTextDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#include "engine/core/Format.h"

namespace game {

namespace {

// A character's position is its 6-bit value, so the order is part of the format.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of the alphabet, with -1 for bytes outside it: 'A' gives 0, 'a' gives 26, '/' gives 63.
// '=' also gives -1, so the decoder has to test for padding before the lookup.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    // Stopping at 64 leaves out the string's terminating zero, which would otherwise count as a
    // symbol.
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecodeTable = MakeDecodeTable();

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Feeds zlib at most this much at a time: its counters are 32-bit.
constexpr std::size_t kFeedChunk = 1u << 30;
// Output block size, as the stream reader of the original format used.
constexpr std::size_t kBlock = 1024;

// Owns the zlib inflate state, so it is released on every exit from Decompress, throws included.
// Copies are disabled because two of them would end the same internal state.
class InflateStream {
public:
    InflateStream() {
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
        if (inflateInit2(&m_z, 16 + MAX_WBITS) != Z_OK)
            throw CompressedTextError("gzip: cannot start the decompressor");
    }
    ~InflateStream() { inflateEnd(&m_z); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream& z() { return m_z; }

private:
    // Zeroed because inflateInit2 reads the allocator fields; null selects zlib's defaults.
    z_stream m_z{};
};

}  // namespace

std::string CompressedTextDecoder::Base64Encode(std::string_view bytes) {
    std::string out;
    // Exact length, as each started group of 3 bytes takes 4 symbols: 4 bytes give (4 + 2) / 3 * 4
    // = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Without the unsigned char step a negative char would sign-extend and spoil the neighbouring
    // bytes in the ORs below.
    auto at = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E; its 6-bit parts 19, 22, 5 and 46 give "TWFu".
        uint32_t v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t v = at(i) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (at(i) << 16) | (at(i + 1) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string CompressedTextDecoder::Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t quad[4];
    int filled = 0;
    int padding = 0;
    std::size_t symbols = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        auto c = static_cast<unsigned char>(text[pos]);
        // Blanks may stand even inside a group. They are left out of symbols but still count in
        // the offsets that errors report.
        if (IsBlank(c)) continue;
        ++symbols;
        if (c == '=') {
            // Padding only fills the last one or two places of the final group.
            if (filled < 2) throw CompressedTextError(engine::Format("base64: misplaced padding at offset {0}", pos));
            ++padding;
            // The zero only holds the place; the padding count decides below how many bytes of the
            // group are written.
            quad[filled++] = 0;
        } else {
            if (padding > 0) throw CompressedTextError(engine::Format("base64: data after padding at offset {0}", pos));
            int8_t v = kDecodeTable[c];
            if (v < 0) throw CompressedTextError(engine::Format("base64: invalid character at offset {0}", pos));
            quad[filled++] = static_cast<uint32_t>(v);
        }
        if (filled == 4) {
            // "TQ==" gives 19, 16, 0, 0, so v is 0x4D0000; with padding at 2 only the top byte,
            // 'M', is written.
            uint32_t v = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
            out += static_cast<char>((v >> 16) & 0xFF);
            if (padding < 2) out += static_cast<char>((v >> 8) & 0xFF);
            if (padding < 1) out += static_cast<char>(v & 0xFF);
            filled = 0;
            if (padding > 0) padding = 3;  // any further symbol is an error
        }
    }
    if (filled != 0) throw CompressedTextError(engine::Format("base64: length {0} is not a multiple of 4", symbols));
    return out;
}

// Each pass ensures output room, calls inflate once and acts on its return code. used counts the
// bytes written across all gzip members, while out.size() is merely the room allotted so far.
std::string CompressedTextDecoder::Decompress(std::string_view bytes, std::size_t maxSize) {
    std::string out;
    if (bytes.empty()) return out;
    InflateStream stream;
    z_stream& z = stream.z();
    std::size_t consumed = 0;  // input handed to zlib before the current chunk
    // Overwrites next_in and avail_in, so it may run only once zlib has used up the previous
    // chunk; otherwise unread bytes would be lost.
    auto feed = [&]() {
        std::size_t offset = consumed;
        std::size_t n = std::min(bytes.size() - offset, kFeedChunk);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + offset));
        z.avail_in = static_cast<uInt>(n);
        consumed += n;
    };
    feed();
    // Inflate straight into the output, growing it geometrically; the size cap
    // is checked before every grow, so out never exceeds maxSize.
    std::size_t used = 0;
    // With the default cap, 100 input bytes start at 1024 bytes of room and 1000 start at 4000,
    // then 8000, 16000 and so on.
    out.resize(std::min(maxSize, std::max<std::size_t>(kBlock, bytes.size() * 4)));
    for (;;) {
        if (used == out.size()) {
            if (out.size() >= maxSize) {
                throw CompressedTextError(
                    engine::Format("gzip: decompressed text exceeds {0} bytes", static_cast<int64_t>(maxSize)));
            }
            out.resize(std::min(maxSize, out.size() * 2));
        }
        // Set again on every pass because resize may have moved the buffer.
        z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        z.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - used, 1u << 30));
        const uInt before = z.avail_out;
        int rc = inflate(&z, Z_NO_FLUSH);
        std::size_t produced = before - z.avail_out;
        used += produced;
        if (rc == Z_STREAM_END) {
            // Unread input is what zlib still holds plus what was not yet fed: of 100 bytes all
            // fed, avail_in 20 means the next member would start at offset 80.
            std::size_t left = z.avail_in + (bytes.size() - consumed);
            if (left == 0) break;
            // Another gzip member may follow; anything else is damage.
            std::size_t at = bytes.size() - left;
            if (left < 2 || static_cast<unsigned char>(bytes[at]) != 0x1f ||
                static_cast<unsigned char>(bytes[at + 1]) != 0x8b) {
                throw CompressedTextError(
                    engine::Format("gzip: {0} bytes of trailing data", static_cast<int64_t>(left)));
            }
            // The reset leaves next_in and avail_in alone, so inflating goes on with the unread
            // bytes, and the new member's text lands after the old at used.
            if (inflateReset(&z) != Z_OK) throw CompressedTextError("gzip: cannot restart the decompressor");
            if (z.avail_in == 0) feed();
            continue;
        }
        if (rc == Z_OK) {
            if (z.avail_in == 0 && produced == 0) {
                if (consumed < bytes.size()) {
                    feed();
                    continue;
                }
                throw CompressedTextError("gzip: the stream is truncated");
            }
            continue;
        }
        // The top of the loop guarantees output room, so this code means zlib lacks input: feed
        // the next chunk, or report truncation if there is none.
        if (rc == Z_BUF_ERROR) {
            if (z.avail_in == 0 && consumed < bytes.size()) {
                feed();
                continue;
            }
            throw CompressedTextError("gzip: the stream is truncated");
        }
        // A checksum or length mismatch in the gzip trailer ends here too, and the text inflated
        // so far is dropped.
        const char* why = z.msg ? z.msg : "unknown error";
        throw CompressedTextError(engine::Format("gzip: damaged data ({0})", why));
    }
    out.resize(used);
    return out;
}

namespace {
bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}
}  // namespace

std::string CompressedTextDecoder::SanitizeUtf8(std::string_view s) {
    // Level texts are nearly always plain ASCII.
    std::size_t first = 0;
    while (first < s.size() && static_cast<unsigned char>(s[first]) < 0x80) ++first;
    if (first == s.size()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        unsigned char c = byte(i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int len = 0;
        uint32_t cp = 0;
        // Smallest code point that needs len bytes; anything below it is an overlong form. Lead
        // bytes matching no branch, such as 0x80 or 0xFF, keep len at 0 and are rejected.
        uint32_t min = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            min = 0x10000;
        }
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        int k = 1;
        for (; ok && k < len; ++k) {
            unsigned char cc = byte(i + static_cast<std::size_t>(k));
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Well-formed bytes can still encode a forbidden value: ED A0 80 yields 0xD800, a
        // surrogate.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.append(s.substr(i, static_cast<std::size_t>(len)));
            i += static_cast<std::size_t>(len);
        } else {
            out += kReplacement;
            // Skip the lead byte and any continuation bytes that belonged to it.
            std::size_t skip = 1;
            // k is where checking stopped, so a byte that broke the sequence is kept: E2 82 41
            // becomes one U+FFFD followed by 'A'.
            while (len > 0 && skip < static_cast<std::size_t>(k) && i + skip < n && (byte(i + skip) & 0xC0) == 0x80)
                ++skip;
            i += skip;
        }
    }
    return out;
}

std::string CompressedTextDecoder::Decode(std::string_view text) {
    if (text.empty()) return {};
    // Checked on the raw length, blanks included, before any buffer is allocated.
    if (text.size() > MaxEncodedSize) {
        throw CompressedTextError(
            engine::Format("text of {0} bytes is larger than any readable text", static_cast<int64_t>(text.size())));
    }
    std::string bytes = Base64Decode(text);
    std::string raw = Decompress(bytes);
    if (IsAscii(raw)) return raw;  // the usual case: no second copy
    return SanitizeUtf8(raw);
}

// On success error is left untouched, so callers should look at the optional and not at the
// string.
std::optional<std::string> CompressedTextDecoder::TryDecode(std::string_view text, std::string* error) {
    try {
        return Decode(text);
    } catch (const CompressedTextError& e) {
        if (error) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    return std::nullopt;
}

// Empty input still produces a complete gzip stream, so Encode of an empty text is not empty,
// though Decode turns it back into one.
std::string CompressedTextDecoder::Compress(std::string_view bytes) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw CompressedTextError("gzip: cannot start the compressor");
    }
    std::string out;
    std::size_t offset = 0;
    unsigned char block[16384];
    int rc = Z_OK;
    do {
        if (z.avail_in == 0 && offset < bytes.size()) {
            std::size_t n = std::min(bytes.size() - offset, kFeedChunk);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + offset));
            z.avail_in = static_cast<uInt>(n);
            offset += n;
        }
        // Once the last input is handed over, every further call must pass Z_FINISH until
        // Z_STREAM_END, since the remaining output may need several blocks.
        int flush = offset >= bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        z.next_out = block;
        z.avail_out = static_cast<uInt>(sizeof block);
        rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) {
            deflateEnd(&z);
            throw CompressedTextError("gzip: compressor failed");
        }
        out.append(reinterpret_cast<const char*>(block), sizeof block - z.avail_out);
    } while (rc != Z_STREAM_END);
    deflateEnd(&z);
    return out;
}

std::string CompressedTextDecoder::Encode(std::string_view text) { return Base64Encode(Compress(text)); }

}  // namespace game
