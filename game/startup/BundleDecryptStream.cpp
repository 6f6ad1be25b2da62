/*
 * Reads through the base stream, then unscrambles in place just the bytes it returned.
 */
#include "game/startup/BundleDecryptStream.h"

namespace game {

size_t BundleDecryptStream::Read(char* buffer, size_t count) {
    size_t n = engine::FileStream::Read(buffer, count);
    for (size_t i = 0; i < n; ++i) buffer[i] = Unscramble(buffer[i]);
    return n;
}

}  // namespace game
