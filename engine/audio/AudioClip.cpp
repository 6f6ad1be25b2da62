/*
 * Builds AudioClip objects from WAV bytes, Ogg Vorbis bytes or a JSON tone description. The loader
 * hands file bytes to FromBytes, which reads only header facts (rate, channels, sample count,
 * length) and keeps the encoded bytes for a later decode by the audio backend. A tone takes a
 * detour: it is first rendered to a complete WAV in memory and then goes through the same
 * FromBytes path, so both kinds end up alike. Parse errors travel up as text, and the loader
 * reports them against the asset path.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Each byte passes through uint8_t because char may be signed, and a byte such as 0xAC would
// otherwise smear ones over the higher bits. Bytes 44 AC 00 00 give 0xAC44, which is 44100. There
// is no bounds check, so callers must make sure that four bytes exist at the offset.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint64_t Le64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(Le32(b, at)) | static_cast<uint64_t>(Le32(b, at + 4)) << 32;
}
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
}

struct Header {
    int frequency = 0, channels = 0;
    int64_t samples = 0;
    float length = 0;
};

// Walks the chunks after the 12-byte RIFF header and stops at the first data chunk. The format
// chunk has to come before it, since sample count and length are divided by values read there;
// other chunks are skipped.
bool ParseWav(const std::string& b, Header& h, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint32_t byteRate = 0, blockAlign = 0;
    bool fmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = Le32(b, at + 4);
        size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || body + 16 > b.size()) break;
            h.channels = Le16(b, body + 2);
            h.frequency = static_cast<int>(Le32(b, body + 4));
            byteRate = Le32(b, body + 8);
            blockAlign = Le16(b, body + 12);
            fmt = true;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!fmt || byteRate == 0 || blockAlign == 0 || h.channels <= 0 || h.frequency <= 0) {
                error = "no usable format before the data";
                return false;
            }
            uint64_t avail = b.size() - body;
            uint64_t data = std::min<uint64_t>(size, avail);  // a cut-off file plays what it has
            // For 16-bit stereo at 44100 Hz, blockAlign is 4 and byteRate 176400, so 352800 data
            // bytes give 88200 samples and 2 seconds. A sample here covers all channels at one
            // instant.
            h.samples = static_cast<int64_t>(data / blockAlign);
            h.length = static_cast<float>(static_cast<double>(data) / byteRate);
            return true;
        }
        // RIFF pads chunks to an even length, so a chunk of size 5 advances by 6 bytes. The sum is
        // made in 64 bits so that a huge size field cannot wrap round and send the walk backwards.
        uint64_t next = static_cast<uint64_t>(body) + size + (size & 1u);
        if (next > b.size()) break;
        at = static_cast<size_t>(next);
    }
    error = "no data chunk";
    return false;
}

// Takes channels and rate from the first page and the length from the last usable one, without
// decoding any audio.
bool ParseOgg(const std::string& b, Header& h, std::string& error) {
    // First page: the Vorbis identification header.
    if (b.size() < 28 || b.compare(0, 4, "OggS") != 0) {
        error = "not an Ogg file";
        return false;
    }
    // Byte 26 counts the entries of the segment table, one byte each, that follow the 27-byte page
    // header. With one segment the packet starts at 28.
    size_t segments = static_cast<uint8_t>(b[26]);
    size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    h.channels = static_cast<uint8_t>(b[packet + 11]);
    h.frequency = static_cast<int>(Le32(b, packet + 12));
    if (h.channels <= 0 || h.frequency <= 0) {
        error = "bad Vorbis header";
        return false;
    }
    // The last page's granule position is the stream's sample count.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        // The scan runs backwards from 27 bytes before the end, the smallest size of a page
        // header, so the granule read at offsets 6 to 13 stays inside the buffer.
        if (b.compare(at, 4, "OggS") == 0) {
            uint64_t granule = Le64(b, at + 6);
            // All ones means that no packet ends on this page. Such a page, or one with an
            // implausibly large value, is passed over and the search goes on towards the start.
            if (granule != ~uint64_t{0} && granule < (uint64_t{1} << 40)) {
                h.samples = static_cast<int64_t>(granule);
                h.length = static_cast<float>(static_cast<double>(granule) / h.frequency);
                return true;
            }
        }
        // The offset is unsigned, so the loop has to leave here before the decrement would wrap
        // below zero.
        if (at == 0) break;
    }
    error = "no final Ogg page";
    return false;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, const std::string& path, std::string* error) {
    Header h;
    std::string why;
    auto clip = std::make_shared<AudioClip>();
    bool ok;
    // Anything without the Ogg marker is treated as WAV, including empty or very short input,
    // which ParseWav then refuses with a reason.
    if (bytes.compare(0, 4, "OggS") == 0) {
        clip->m_encoding = Encoding::Ogg;
        ok = ParseOgg(bytes, h, why);
    } else {
        clip->m_encoding = Encoding::Wav;
        ok = ParseWav(bytes, h, why);
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    clip->SetPath(path);
    clip->m_name = BaseName(path);
    clip->m_bytes = std::move(bytes);
    clip->m_frequency = h.frequency;
    clip->m_channels = h.channels;
    clip->m_samples = h.samples;
    clip->m_length = h.length;
    return clip;
}

// Renders the notes one after another into 16-bit samples, then writes a 44-byte WAV header in
// front of them. Malformed notes are skipped; the call fails only when no list of notes is given
// or no sample results.
std::string SynthesizeToneWav(const nlohmann::json& tone, std::string* error) {
    if (!tone.is_object() || !tone.contains("notes") || !tone["notes"].is_array() || tone["notes"].empty()) {
        if (error) *error = "a tone needs a list of notes";
        return {};
    }
    // A missing, non-numeric or non-finite value falls back to the default, while a finite one is
    // clamped: a sampleRate of 100 becomes 8000.
    auto num = [&](const char* k, double def, double lo, double hi) {
        double v = tone.contains(k) && tone[k].is_number() ? tone[k].get<double>() : def;
        return std::isfinite(v) ? std::clamp(v, lo, hi) : def;
    };
    int rate = static_cast<int>(num("sampleRate", 22050, 8000, 48000));
    double volume = num("volume", 0.3, 0, 1);
    double attack = num("attack", 0.005, 0, 1), release = num("release", 0.03, 0, 1);
    std::string wave = tone.value("wave", std::string("sine"));
    std::vector<int16_t> pcm;
    // The cap of 30 seconds covers the whole tone, not each note.
    const size_t maxSamples = static_cast<size_t>(rate) * 30;
    // The fixed seed makes the same description give the same noise at each load.
    uint32_t noise = 0x12345678u;
    for (auto& n : tone["notes"]) {
        if (!n.is_array() || n.size() != 2 || !n[0].is_number() || !n[1].is_number()) continue;
        double freq = n[0].get<double>(), secs = n[1].get<double>();
        if (!std::isfinite(freq) || !std::isfinite(secs) || secs <= 0) continue;
        freq = std::clamp(freq, 0.0, 20000.0);
        // The duration is limited before the cast, because converting an oversized double to an
        // integer is undefined.
        size_t count = static_cast<size_t>(std::min(secs, 30.0) * rate);
        for (size_t i = 0; i < count && pcm.size() < maxSamples; ++i) {
            double t = static_cast<double>(i) / rate;
            // Phase is the position within one cycle, from 0 up to 1. At 0.25 the sine is at its
            // peak of 1, the square is 1 and the triangle is 4 * 0.25 - 1 = 0.
            double phase = std::fmod(t * freq, 1.0);
            double s = 0;
            if (freq > 0) {
                if (wave == "square") s = phase < 0.5 ? 1 : -1;
                else if (wave == "triangle") s = 4 * std::fabs(phase - 0.5) - 1;
                else if (wave == "noise") {
                    // Unsigned arithmetic wraps by definition, which this generator relies on. The
                    // upper 24 bits divided by 2^23 and shifted by 1 land in -1 to just under 1.
                    // The note's frequency only has to be above zero here; its value has no
                    // effect.
                    noise = noise * 1664525u + 1013904223u;
                    s = static_cast<double>(noise >> 8) / 8388608.0 - 1;
                } else s = std::sin(2 * Mathf::PI * phase);
            }
            // Each note fades in and out linearly to avoid clicks at its edges. With the default
            // attack of 0.005, the level at 0.0025 s is 0.5. Where attack and release overlap in a
            // short note, the lower one wins.
            double env = 1;
            if (attack > 0 && t < attack) env = t / attack;
            double left = secs - t;
            if (release > 0 && left < release) env = std::min(env, left / release);
            pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(s * env * volume, -1.0, 1.0) * 32767)));
        }
    }
    // Rests still add zero samples, so a tone made only of rests is silent but valid.
    if (pcm.empty()) {
        if (error) *error = "the tone has no sound";
        return {};
    }
    std::string b;
    uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    b += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the data.
    Put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, static_cast<uint32_t>(rate));
    // One mono 16-bit sample takes 2 bytes, so the byte rate is twice the sample rate. ParseWav
    // divides by this value and by the block size written next.
    Put32(b, static_cast<uint32_t>(rate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    b += "data";
    Put32(b, dataBytes);
    for (int16_t s : pcm) Put16(b, static_cast<uint16_t>(s));
    return b;
}

std::shared_ptr<AudioClip> AudioClip::FromTone(const nlohmann::json& tone, const std::string& path,
                                               std::string* error) {
    std::string wav = SynthesizeToneWav(tone, error);
    if (wav.empty()) return nullptr;
    return FromBytes(std::move(wav), path, error);
}

bool AudioClip::LoadAudioData() { return AudioSystem::Get().Decode(*this); }

// Resetting the state also clears a remembered failure, so the next play tries to decode again
// from the kept bytes.
void AudioClip::UnloadAudioData() {
    backendData.reset();
    backendOwner = nullptr;
    m_loadState = AudioDataLoadState::Unloaded;
}

namespace {

std::shared_ptr<Asset> LoadClip(const std::string& file, const std::string& path) {
    auto bytes = ReadFileText(file);
    if (!bytes) return nullptr;
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (EndsWith(file, ".tone.json")) {
        if (auto j = ParseJsonBounded(*bytes, &error)) clip = AudioClip::FromTone(*j, path, &error);
    } else {
        clip = AudioClip::FromBytes(std::move(*bytes), path, &error);
    }
    if (!clip) Resources::ReportFailure(path, "unreadable audio in " + file + ": " + error);
    return clip;
}

// Constructing the global below registers the clip loader as a side effect of static
// initialisation.
struct LoaderRegistration {
    LoaderRegistration() { AudioClip::RegisterLoader(); }
} g_loaderRegistration;

}  // namespace

void AudioClip::RegisterLoader() { Resources::RegisterLoader<AudioClip>({".wav", ".ogg", ".tone.json"}, LoadClip); }

}  // namespace engine
