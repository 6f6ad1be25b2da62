#pragma once
// Level and configuration texts travel as Base64 of a gzip stream of UTF-8.
// Decoding such a text is the game's side; the encode counterparts serve the
// level tool and the tests.
//
// Errors: every operation that can meet bad input throws CompressedTextError
// (broken Base64, a damaged or truncated gzip stream, a text that would grow
// beyond MaxDecodedSize). TryDecode is the non-throwing form for callers that
// only want "readable or not".

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class CompressedTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CompressedTextDecoder {
public:
    // Texts come from the server and from packages: a decoded text larger than
    // this is refused rather than allowed to exhaust memory.
    static constexpr std::size_t MaxDecodedSize = 8u * 1024u * 1024u;
    // A Base64 text that long cannot hold a gzip stream within the limit above.
    static constexpr std::size_t MaxEncodedSize = 16u * 1024u * 1024u;

    // Base64 -> gzip -> UTF-8. An empty text gives an empty text. Invalid UTF-8
    // sequences come out as U+FFFD. Throws CompressedTextError.
    static std::string Decode(std::string_view text);
    // Gunzips the bytes (concatenated gzip members are joined). Empty input gives
    // empty output. Throws CompressedTextError.
    static std::string Decompress(std::string_view bytes, std::size_t maxSize = MaxDecodedSize);

    // Decode without exceptions: nothing when the text is unreadable, with the
    // reason in `error` when one is given.
    static std::optional<std::string> TryDecode(std::string_view text, std::string* error = nullptr);

    // The counterparts: UTF-8 -> gzip -> Base64. The output is deterministic (no
    // time stamp in the gzip header), so packing the same text twice gives the same file.
    static std::string Encode(std::string_view text);
    static std::string Compress(std::string_view bytes);

    // Standard Base64 (RFC 4648 alphabet, '=' padding). Decoding skips ASCII
    // blanks and line breaks; anything else outside the alphabet, a wrong length
    // or misplaced padding throws CompressedTextError.
    static std::string Base64Encode(std::string_view bytes);
    static std::string Base64Decode(std::string_view text);

    // Replaces every invalid UTF-8 sequence with U+FFFD.
    static std::string SanitizeUtf8(std::string_view bytes);
};

}  // namespace game
