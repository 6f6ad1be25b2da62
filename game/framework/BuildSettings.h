#pragma once
// Settings fixed when the game is built.

#include <optional>

namespace game {

class BuildSettings {
public:
    // A debug build (assertions on); tests may pretend either.
    static bool IsDebugBuild() {
        if (Override()) return *Override();
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
    static void SetDebugBuildForTests(std::optional<bool> debug) { Override() = debug; }

private:
    static std::optional<bool>& Override() {
        static std::optional<bool> v;
        return v;
    }
};

}  // namespace game
