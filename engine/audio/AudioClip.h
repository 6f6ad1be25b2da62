#pragma once
// Sound clips by asset path. A clip keeps its file's bytes (WAV or OGG) and knows
// its length from the file header; the audio backend decodes it when it is first
// played (or on LoadAudioData). A "<path>.tone.json" file stands in for a sound
// that does not exist yet: a short synthesised tone (see the tone format below), made at load.
// Real files take precedence: ".wav", then ".ogg", then ".tone.json".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Resources.h"

namespace engine {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip : public Asset {
public:
    enum class Encoding { Wav, Ogg };

    AudioClip() = default;
    ~AudioClip() override;

    // From a file's bytes; nothing (with the reason in error) when the header is unreadable.
    static std::shared_ptr<AudioClip> FromBytes(std::string bytes, const std::string& path, std::string* error);
    // A synthesised tone from its description; nothing when the description is unusable.
    static std::shared_ptr<AudioClip> FromTone(const nlohmann::json& tone, const std::string& path, std::string* error);
    static void RegisterLoader();

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    int64_t samples() const { return m_samples; }
    Encoding encoding() const { return m_encoding; }
    const std::string& bytes() const { return m_bytes; }

    AudioDataLoadState loadState() const { return m_loadState; }
    // Decodes through the current backend; false when it cannot (logged once).
    bool LoadAudioData();
    void UnloadAudioData();

    // Decoded data owned by the backend that made it.
    std::shared_ptr<void> backendData;
    const void* backendOwner = nullptr;
    void SetLoadState(AudioDataLoadState s) { m_loadState = s; }

private:
    std::string m_name;
    std::string m_bytes;
    Encoding m_encoding = Encoding::Wav;
    float m_length = 0;
    int m_frequency = 0;
    int m_channels = 0;
    int64_t m_samples = 0;
    AudioDataLoadState m_loadState = AudioDataLoadState::Unloaded;
};

// A placeholder tone: {"wave": "sine" | "square" | "triangle" | "noise",
//   "notes": [[frequency, seconds], ...] (frequency 0 rests), "volume": 0.3,
//   "sampleRate": 22050, "attack": 0.005, "release": 0.03}
// Made as 16-bit mono PCM in a WAV container, at most 30 s long.
std::string SynthesizeToneWav(const nlohmann::json& tone, std::string* error);

}  // namespace engine
