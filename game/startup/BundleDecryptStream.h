#pragma once
// A file stream over a scrambled bundle that hands out the bundle's plain
// bytes. The scramble is the game's own byte-wise transform with a one-byte
// constant; the package tool applies Scramble, this stream undoes it. It only
// hides the bytes: a bundle's integrity comes from the manifest's hashes.

#include <string>

#include "engine/assets/FileStream.h"

namespace game {

class BundleDecryptStream : public engine::FileStream {
public:
    static constexpr unsigned char kScrambleKey = 0x5C;

    BundleDecryptStream(const std::string& path, engine::FileMode mode) : engine::FileStream(path, mode) {}
    BundleDecryptStream(const std::string& path, engine::FileMode mode, engine::FileAccess access,
                        engine::FileShare share, int bufferSize, bool useAsync)
        : engine::FileStream(path, mode, access, share, bufferSize, useAsync) {}

    size_t Read(char* buffer, size_t count) override;

    static char Scramble(char c) { return static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey); }
    static char Unscramble(char c) { return static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey); }
};

}  // namespace game
