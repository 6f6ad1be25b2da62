#pragma once
// The null audio backend that also remembers what it was asked to play: the
// clip name of every voice started, oldest first. RecordingAudio::Install()
// puts a fresh one in for a case; it stays until the next one replaces it.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

namespace game::testing {

class RecordingAudio : public engine::NullAudioBackend {
public:
    static RecordingAudio& Install() {
        auto backend = std::make_unique<RecordingAudio>();
        RecordingAudio& ref = *backend;
        engine::AudioSystem::Get().SetBackend(std::move(backend));
        return ref;
    }
    int Play(engine::AudioClip& clip, float volume, bool loop) override {
        played.push_back(clip.name());
        return NullAudioBackend::Play(clip, volume, loop);
    }
    // How often the clip of an asset path ("Audios/Sound/btn" -> "btn") was started.
    int Count(const std::string& path) const {
        const std::string name = path.substr(path.rfind('/') + 1);
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
    std::vector<std::string> played;
};

}  // namespace game::testing
