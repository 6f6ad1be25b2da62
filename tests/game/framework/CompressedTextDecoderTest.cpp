#include <gtest/gtest.h>

#include <string>

#include "game/framework/CompressedTextDecoder.h"

using game::CompressedTextDecoder;
using game::CompressedTextError;

namespace {

struct KnownText {
    const char* encoded;
    std::string decoded;
};

// Texts made by the standard gzip tool (gzip -n | base64), not by our encoder.
TEST(CompressedTextDecoder, DecodesKnownTexts) {
    const KnownText cases[] = {
        {"H4sIAAAAAAAAA6tWSlSyMqwFAK+sG1YHAAAA", "{\"a\":1}"},
        {"H4sIAAAAAAAAAwMAAAAAAAAAAAA=", ""},  // a gzip member holding nothing
        {"H4sIAAAAAAACA8s4vDInJ1+h/PC2opwUhUdzJgMAbpPJChEAAAA=", "h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93"},
        {"H4sIAAAAAAAAA0tMAgBtSIOeAgAAAB+LCAAAAAAAAANLTgEA2o/WRQIAAAA=", "abcd"},  // two members
        {"H4sIAAAAAAAAA6tWSlSy\r\nMqwFAK+sG1YHAAAA\n", "{\"a\":1}"},               // line breaks are skipped
    };
    for (const auto& c : cases) EXPECT_EQ(CompressedTextDecoder::Decode(c.encoded), c.decoded) << c.encoded;
}

TEST(CompressedTextDecoder, EmptyTextNeedsNoDecoding) {
    EXPECT_EQ(CompressedTextDecoder::Decode(""), "");
    EXPECT_EQ(CompressedTextDecoder::Decompress(""), "");
}

TEST(CompressedTextDecoder, Base64KnownAnswers) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\x00", 3), "+/8A"},
    };
    for (const auto& [raw, b64] : cases) {
        EXPECT_EQ(CompressedTextDecoder::Base64Encode(raw), b64);
        EXPECT_EQ(CompressedTextDecoder::Base64Decode(b64), raw);
    }
}

TEST(CompressedTextDecoder, UnreadableTextsRaiseAnError) {
    const char* cases[] = {
        "bm90IGd6aXAgYXQgYWxs",                      // valid Base64, not gzip
        "H4sIAAAAAAAAA6tW",                          // gzip cut short
        "H4sIAAAAAAAAA6tWSlSyMqwFAK+sG1YHAAAAbm90",  // trailing bytes after the stream
        "Zm9v!mFy",                                  // outside the alphabet
        "Zm9vYmF",                                   // length not a multiple of 4
        "Zg==Zm8=",                                  // data after padding
        "Z===",                                      // too much padding
        "H4sIAAAAAAAAA6tWSlSyMqwFAK+sG1YHAAAB",      // length check fails
    };
    for (const char* c : cases) {
        EXPECT_THROW(CompressedTextDecoder::Decode(c), CompressedTextError) << c;
        std::string why;
        EXPECT_FALSE(CompressedTextDecoder::TryDecode(c, &why).has_value()) << c;
        EXPECT_FALSE(why.empty()) << c;
    }
}

TEST(CompressedTextDecoder, RoundTripKeepsMultiByteCharactersAcrossBlocks) {
    // The 2-byte and 3-byte characters straddle the 1024-byte read blocks.
    std::string text(1023, 'a');
    text += "\xC3\xA9";
    text += std::string(1022, 'b');
    text += "\xE2\x9C\x93 end";
    std::string encoded = CompressedTextDecoder::Encode(text);
    EXPECT_EQ(CompressedTextDecoder::Decode(encoded), text);
    EXPECT_EQ(CompressedTextDecoder::Encode(text), encoded);  // deterministic
}

TEST(CompressedTextDecoder, InvalidUtf8BecomesReplacementCharacters) {
    std::string bad = "ok\xFF\xC3";  // a stray byte and a cut sequence
    EXPECT_EQ(CompressedTextDecoder::Decode(CompressedTextDecoder::Encode(bad)), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(CompressedTextDecoder::SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD");  // a surrogate
}

TEST(CompressedTextDecoder, RefusesTextsBeyondTheSizeLimit) {
    // Compresses to a few KiB but would grow past the limit.
    std::string huge(CompressedTextDecoder::MaxDecodedSize + 1, ' ');
    std::string encoded = CompressedTextDecoder::Encode(huge);
    EXPECT_LT(encoded.size(), 64u * 1024u);
    EXPECT_THROW(CompressedTextDecoder::Decode(encoded), CompressedTextError);

    std::string exact(CompressedTextDecoder::MaxDecodedSize, ' ');
    EXPECT_EQ(CompressedTextDecoder::Decode(CompressedTextDecoder::Encode(exact)).size(), exact.size());

    std::string small = CompressedTextDecoder::Compress("0123456789");
    EXPECT_THROW(CompressedTextDecoder::Decompress(small, 9), CompressedTextError);
    EXPECT_EQ(CompressedTextDecoder::Decompress(small, 10), "0123456789");

    std::string overlong(CompressedTextDecoder::MaxEncodedSize + 1, 'A');
    EXPECT_THROW(CompressedTextDecoder::Decode(overlong), CompressedTextError);
}

}  // namespace
