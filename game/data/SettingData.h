/*
 * Holds the player's audio and language choices with the defaults a player without a record starts
 * with.
 */
#pragma once
// Sound, music and language settings (saved under "SettingData").

#include <cstdint>

namespace game {

enum class LanguageType : int32_t { Em_English = 0, Em_Deutsch = 1, Em_Espanol = 2, Em_Korea = 3, Em_Chinese = 4 };

struct SettingData {
    bool bMuteSound = false;
    bool bMuteMusic = false;
    int32_t nSoundValue = 100;
    int32_t nMusicValue = 100;
    LanguageType emLanguageType = LanguageType::Em_English;

    // Members go to the visitor by reference, so one list can serve both reading and writing.
    template <class V> void Fields(V& v) {
        v("bMuteSound", bMuteSound);
        v("bMuteMusic", bMuteMusic);
        v("nSoundValue", nSoundValue);
        v("nMusicValue", nMusicValue);
        v("emLanguageType", emLanguageType);
    }
};

}  // namespace game
