/*
 * Plays clips on SDL_mixer channels and hands out voice ids for them. Play opens the device if
 * needed, decodes the clip into a chunk cached on it, and takes a channel that is not busy. The
 * mixer's callback counts ends per channel, and comparing counts tells whether a voice still
 * plays. Update closes the device after a stretch with no busy channel, on a separate thread that
 * must be joined before the device is opened again or the backend goes away.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/sdl/MixerApi.h"

namespace engine {

namespace {
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;
// Chunks may outlive the backend (clips are cached assets): free them only while the
// backend lives (freeing after the device closed is allowed by SDL_mixer).
bool g_mixerOpen = false;
std::mutex g_closing;  // held while a device closes on its own thread
// Counts of ends per channel, raised by the mixer (its thread, or Halt on ours): a
// voice plays while its channel's count has not moved since it started. No lock.
std::array<std::atomic<uint32_t>, kMaxChannels> g_channelEnds{};
void SDLCALL OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) g_channelEnds[static_cast<size_t>(channel)].fetch_add(1);
}
int ToMixVolume(float v) {
    // A value that is not finite becomes silence. MIX_MAX_VOLUME is 128, so 0.5 gives 64.
    return static_cast<int>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0.0f) * MIX_MAX_VOLUME));
}
struct Decoded {
    Mix_Chunk* chunk = nullptr;
    int format = 0;  // the backend's sample format generation it was made for
};
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    // Joined first, since destroying a std::thread that is still joinable ends the process.
    FinishClosing();
    if (!m_open) return;
    if (m_deviceOpen) {
        m_mix->HaltChannel(-1);
        m_mix->CloseAudio();
    }
    g_mixerOpen = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(int frequency, int channels, int chunkSize) {
    if (m_open) return true;
    m_mix = Mixer();
    if (!m_mix) return false;  // logged once by the loader
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Format("Audio: no audio device ({0}); sound is off", SDL_GetError()));
        return false;
    }
    m_mix->Init(MIX_INIT_OGG);
    m_frequency = frequency;
    m_channels = channels;
    m_chunkSize = chunkSize;
    if (!OpenDevice()) {
        // Balances the SDL_InitSubSystem above, which SDL counts by reference.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_open = true;
    g_mixerOpen = true;
    return true;
}

bool SdlAudioBackend::OpenDevice() {
    FinishClosing();
    if (m_deviceOpen) return true;
    if (m_mix->OpenAudio(m_frequency, MIX_DEFAULT_FORMAT, m_channels, m_chunkSize) != 0) {
        // Only the first failure in a row is logged, as each Play may try again; a success resets
        // this.
        if (!m_openFailed) Log::Warning(Format("Audio: cannot open the mixer ({0}); sound is off", Mix_GetError()));
        m_openFailed = true;
        return false;
    }
    m_openFailed = false;
    int freq = 0, chans = 0;
    Uint16 format = 0;
    m_mix->QuerySpec(&freq, &format, &chans);
    // A frequency of 0 means no earlier open to compare with. If the device comes back at 48000
    // after 44100, m_format goes up and Decode rebuilds chunks stamped with the old number.
    if (m_gotFrequency != 0 && (freq != m_gotFrequency || format != m_gotFormat || chans != m_gotChannels))
        ++m_format;  // chunks are kept in the device's format
    m_gotFrequency = freq;
    m_gotFormat = format;
    m_gotChannels = chans;
    m_mix->ChannelFinished(&OnChannelFinished);
    // Asks again for as many channels as the pool had grown to. The cap keeps each channel number
    // inside g_channelEnds.
    int want = std::max(kStartChannels, static_cast<int>(m_channelVoice.size()));
    int n = std::min(m_mix->AllocateChannels(want), kMaxChannels);
    m_channelVoice.assign(static_cast<size_t>(n), 0);
    m_channelStart.assign(static_cast<size_t>(n), 0);
    m_channelEndSeen.assign(static_cast<size_t>(n), 0);
    m_deviceOpen = true;
    m_idleSeconds = 0;
    return true;
}

void SdlAudioBackend::CloseDeviceForIdle() {
    // Nothing plays; the channels hold only ended voices.
    std::fill(m_channelVoice.begin(), m_channelVoice.end(), 0);
    // Cleared before the thread starts, so voice calls find no channel while the device closes.
    // m_closer is not joinable here, because OpenDevice joined it before setting this flag.
    m_deviceOpen = false;
    m_closer = std::thread([mix = m_mix] {
        std::lock_guard<std::mutex> lock(g_closing);
        mix->CloseAudio();
    });
}

void SdlAudioBackend::FinishClosing() {
    if (m_closer.joinable()) m_closer.join();
}

bool SdlAudioBackend::Decode(AudioClip& clip) {
    if (!m_open) return false;
    if (clip.backendOwner == this && clip.backendData &&
        static_cast<const Decoded*>(clip.backendData.get())->format == m_format)
        return true;
    const std::string& bytes = clip.bytes();
    if (bytes.empty()) return false;
    if (!OpenDevice()) return false;  // chunks are made in the open device's format
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    // The 1 makes SDL_mixer close rw itself, also when decoding fails.
    Mix_Chunk* chunk = m_mix->LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::Error(Format("Audio: SDL_mixer cannot decode \"{0}\": {1}", clip.path(), Mix_GetError()));
        return false;
    }
    clip.backendData = std::shared_ptr<void>(new Decoded{chunk, m_format}, [mix = m_mix](void* p) {
        auto* d = static_cast<Decoded*>(p);
        // Keeps a chunk from being freed while the closing thread is inside CloseAudio.
        std::lock_guard<std::mutex> lock(g_closing);
        if (g_mixerOpen) mix->FreeChunk(d->chunk);
        delete d;
    });
    clip.backendOwner = this;
    return true;
}

bool SdlAudioBackend::ChannelBusy(size_t ch) const {
    // If the count was 7 at the start, the voice is busy while it stays 7 and over once it reads
    // 8. A paused voice has not ended, so it stays busy.
    return m_channelVoice[ch] != 0 && g_channelEnds[ch].load() == m_channelEndSeen[ch];
}

int SdlAudioBackend::FreeChannel() {
    for (size_t i = 0; i < m_channelVoice.size(); ++i)
        if (!ChannelBusy(i)) return static_cast<int>(i);
    int have = static_cast<int>(m_channelVoice.size());
    if (have >= kMaxChannels) return -1;
    // With 16 channels all busy this asks for 32, and the first new one, 16, is returned.
    int n = std::min(m_mix->AllocateChannels(std::min(kMaxChannels, have * 2)), kMaxChannels);
    if (n <= have) return -1;
    m_channelVoice.resize(static_cast<size_t>(n), 0);
    m_channelStart.resize(static_cast<size_t>(n), 0);
    m_channelEndSeen.resize(static_cast<size_t>(n), 0);
    return have;
}

int SdlAudioBackend::Play(AudioClip& clip, float volume, bool loop) {
    // OpenDevice goes before Decode: reopening may raise m_format, and only then does Decode see
    // that a cached chunk is out of date.
    if (!m_open || !OpenDevice() || !Decode(clip)) return 0;
    auto* chunk = static_cast<const Decoded*>(clip.backendData.get())->chunk;
    int ch = FreeChannel();
    if (ch < 0) return 0;
    // The channel is idle, so nothing ends on it between this read and the start.
    uint32_t ends = g_channelEnds[static_cast<size_t>(ch)].load();
    m_mix->Volume(ch, ToMixVolume(volume));
    if (m_mix->PlayChannel(ch, chunk, loop ? -1 : 0) != ch) return 0;
    int voice = m_nextVoice++;
    if (m_nextVoice <= 0) m_nextVoice = 1;
    m_channelVoice[static_cast<size_t>(ch)] = voice;
    m_channelStart[static_cast<size_t>(ch)] = SDL_GetTicks();
    // Stores the count read before PlayChannel. A very short clip may have ended by now, and a
    // fresh read would hide that end and leave the channel busy.
    m_channelEndSeen[static_cast<size_t>(ch)] = ends;
    m_idleSeconds = 0;
    return voice;
}

// Gives -1 for an unknown voice. Reusing a channel overwrites its id, so an old voice cannot stop
// or change the sound that replaced it.
int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0 || !m_deviceOpen) return -1;
    for (size_t i = 0; i < m_channelVoice.size(); ++i)
        if (m_channelVoice[i] == voice) return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::Stop(int voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    m_mix->HaltChannel(ch);
    m_channelVoice[static_cast<size_t>(ch)] = 0;
}

void SdlAudioBackend::Pause(int voice, bool paused) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused) m_mix->Pause(ch);
    else m_mix->Resume(ch);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) m_mix->Volume(ch, ToMixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && ChannelBusy(static_cast<size_t>(ch));
}

float SdlAudioBackend::Time(int voice) const {
    int ch = ChannelOf(voice);
    if (ch < 0) return 0;
    return static_cast<float>(SDL_GetTicks() - m_channelStart[static_cast<size_t>(ch)]) / 1000.0f;
}

void SdlAudioBackend::StopAll() {
    if (m_deviceOpen) m_mix->HaltChannel(-1);
    std::fill(m_channelVoice.begin(), m_channelVoice.end(), 0);
}

void SdlAudioBackend::Update(float unscaledDelta) {
    if (!m_deviceOpen) return;
    for (size_t i = 0; i < m_channelVoice.size(); ++i)
        if (ChannelBusy(i)) {
            m_idleSeconds = 0;  // a paused voice counts: closing would lose it
            return;
        }
    // A NaN added here would make the sum NaN, and the comparison below would then never be true.
    if (std::isfinite(unscaledDelta) && unscaledDelta > 0) m_idleSeconds += unscaledDelta;
    if (m_idleSeconds >= kIdleCloseSeconds) CloseDeviceForIdle();
}

bool InstallSdlAudio() {
    auto backend = std::make_unique<SdlAudioBackend>();
    // Installed only once open, so a failure leaves AudioSystem's current backend in place.
    if (!backend->Open()) return false;
    AudioSystem::Get().SetBackend(std::move(backend));
    return true;
}

}  // namespace engine
