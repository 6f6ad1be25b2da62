#pragma once
// Prepares Hindi texts for a renderer that draws characters in stored order:
// the vowel sign I moves in front of the letter it follows, and a letter or
// sign followed by a nukta becomes its composed form. UTF-8 in and out; the
// rules work on UTF-16 units. Invalid UTF-8 is returned unchanged.

#include <string>

namespace game {

class DevanagariTextFixer {
public:
    // The input itself when nothing changes.
    static std::string Fix(const std::string& text);
    // Installs Fix as the localisation kit's pre-fixer.
    static void Install();
};

}  // namespace game
