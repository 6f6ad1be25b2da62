/*
 * Exercises clip loading, playback, volume and device handling through AudioSystem, which the
 * fixture tests share as one global system. On the null backend sound time moves with the frames a
 * test steps, so lengths can be checked exactly. The tests that install the SDL backend on its
 * dummy driver get real-time mixing instead and poll for the end of a sound. AudioTest puts the
 * null backend in place before and after each test, so voices and an open device do not carry
 * over. The final test runs in a child process, since a library loaded earlier in this one would
 * spoil it.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdl/MixerApi.h"
#include "engine/sdl/SdlAudio.h"
#include "support/ApiLoaderCases.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        // The backend is swapped after the base set-up and, in TearDown, before the base
        // tear-down, so the swap happens while the base fixture's engine is standing.
        EngineTest::SetUp();
        AudioSystem::Get().SetBackend(nullptr);  // the null backend
    }
    void TearDown() override {
        AudioSystem::Get().SetBackend(nullptr);
        EngineTest::TearDown();
    }
    // The cast is to a reference, so with another backend installed it throws std::bad_cast and
    // the test fails instead of reading the wrong type.
    static NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(AudioSystem::Get().backend()); }
    // Each call makes its own object, so a test can hold several sources side by side. The
    // returned pointer is borrowed; the test must not delete it.
    static AudioSource* Source(const std::shared_ptr<AudioClip>& clip) {
        auto* s = GameObject::Create("Audio")->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
};

// The SDL backend on the dummy driver (no sound card needed; the process's own driver
// choice is put back), or nothing when SDL has no audio.
SdlAudioBackend* InstallDummySdlAudio() {
    // Remembers whether the variable was absent. A driver the user chose is neither overwritten
    // here nor removed below.
    bool setDriver = std::getenv("SDL_AUDIODRIVER") == nullptr;
    if (setDriver) setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool installed = InstallSdlAudio();
    // Runs whether or not the install worked, so a failed attempt leaves no dummy driver behind in
    // the environment.
    if (setDriver) unsetenv("SDL_AUDIODRIVER");
    // The pointer refers to the backend AudioSystem holds at this moment, so callers must not use
    // it after the next SetBackend. Null makes them skip the test.
    return installed ? dynamic_cast<SdlAudioBackend*>(&AudioSystem::Get().backend()) : nullptr;
}

std::shared_ptr<AudioClip> Tone(float seconds, const char* path) {
    auto tone = nlohmann::json::parse(R"({"notes": [[440, 0]]})");
    // A note is a pair of frequency and seconds. The 0 in the template is replaced here, so
    // Tone(0.05f, ...) synthesizes [[440, 0.05]].
    tone["notes"][0][1] = seconds;
    return AudioClip::FromBytes(SynthesizeToneWav(tone, nullptr), path, nullptr);
}

// The dummy driver mixes in real time: waits (at most 3 s) until done() holds.
bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The condition is tested before the deadline, so one that already holds returns without
    // sleeping, and one that turns true during the last sleep still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Put32(std::string& b, uint32_t v) {
    // Writes the low byte first, as both Ogg and Vorbis store their integers: 44100 is 0xAC44 and
    // becomes the bytes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

TEST_F(AudioTest, PlaceholderToneHasItsLength) {
    auto clip = Resources::Load<AudioClip>("audio/Beep");
    ASSERT_TRUE(clip);
    // 0.25 s at 22050 Hz is 5512.5 samples. A whole number of samples misses that by about 0.00002
    // s, which the tolerance covers.
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    // The name is the last part of the resource path, without its folder.
    EXPECT_EQ(clip->name(), "Beep");
    EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Wav);
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
}

TEST_F(AudioTest, NullBackendKeepsTimeOnRealTime) {
    auto clip = Resources::Load<AudioClip>("audio/Beep");
    ASSERT_TRUE(clip);
    AudioSource* s = Source(clip);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0);  // a paused game still hears its sounds end
    // Four steps of 0.05 s reach 0.2 s of the 0.25 s clip. The two steps further down reach 0.3 s,
    // clearly past the end, so rounding cannot decide the result.
    Frames(4, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    Frames(2, 0.05f);
    EXPECT_FALSE(s->isPlaying());
    Time::SetTimeScale(1);
    // Paused time does not count; a loop plays until stopped.
    s->Play();
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Half a second is twice the clip's length. If paused time counted, the sound would be over by
    // the time it is resumed.
    Frames(10, 0.05f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->loop = true;
    s->Play();
    // One second covers the 0.25 s clip four times, so only looping can keep it playing.
    Frames(20, 0.05f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayForTheirLengthAndArePooled) {
    auto clip = Resources::Load<AudioClip>("audio/Beep");
    OneShotHandle h = AudioSystem::Get().PlayOneShot(clip, 0.5f);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h.IsPlaying());
    // 6 x 0.05 = 0.3 s outlasts the 0.25 s clip. The handle stays usable after that and simply
    // reports that nothing plays.
    Frames(6, 0.05f);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(AudioSystem::Get().oneShotCount(), 0u);
    // Starts five more than the limit allows. The system's own count and the backend's are both
    // checked, because a one-shot dropped from the list but not stopped would go on sounding.
    for (int i = 0; i < AudioSystem::kMaxOneShots + 5; ++i) AudioSystem::Get().PlayOneShot(clip);
    EXPECT_EQ(AudioSystem::Get().oneShotCount(), static_cast<size_t>(AudioSystem::kMaxOneShots));
    EXPECT_EQ(Null().playingCount(), static_cast<size_t>(AudioSystem::kMaxOneShots));  // the oldest were stopped
    // One-shots on a source stop with it.
    AudioSource* s = Source(clip);
    s->PlayOneShot(clip);
    s->Stop();
    Frames(1, 0.01f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VolumesMuteAndFades) {
    auto clip = Resources::Load<AudioClip>("audio/Beep");
    AudioSource* music = Source(clip);
    music->loop = true;
    music->SetVolume(0.8f);
    music->Play();
    // A voice's volume is the source's times the master's: 0.8 x 0.5 = 0.4. The change has to
    // reach a voice that is already playing.
    AudioSystem::Get().SetMasterVolume(0.5f);
    const int voice = 1;  // the first voice of the fresh backend
    EXPECT_NEAR(Null().VolumeOf(voice), 0.4f, 1e-6f);
    AudioListener::SetMuted(true);
    EXPECT_FLOAT_EQ(Null().VolumeOf(voice), 0.0f);
    AudioListener::SetMuted(false);
    // Fades to 0 over one second; the last argument asks for a stop at the end. Halfway, after 10
    // x 0.05 s, the source is at 0.4 and its voice at 0.4 x 0.5 = 0.2.
    music->FadeTo(0, 1, true);
    Frames(10, 0.05f);
    EXPECT_NEAR(music->volume(), 0.4f, 1e-4f);
    EXPECT_NEAR(Null().VolumeOf(voice), 0.2f, 1e-4f);
    Frames(10, 0.05f);
    EXPECT_FALSE(music->isPlaying());
    // Setting the volume applies at once, and a disabled source stops.
    music->SetVolume(1);
    music->Play();
    // The second Play got a new voice, number 2. The master volume is still 0.5, hence 1 x 0.5.
    EXPECT_NEAR(Null().VolumeOf(2), 0.5f, 1e-6f);
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, MissingOrBrokenClipsLogOnceAndPlayNothing) {
    EXPECT_FALSE(Resources::Load<AudioClip>("audio/Nope"));
    // The second load fails as well but must add no line, otherwise a sound asked for again and
    // again would flood the log.
    EXPECT_FALSE(Resources::Load<AudioClip>("audio/Nope"));
    int lines = 0;
    for (auto& l : Log::Captured())
        if (l.find("audio/Nope") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(Resources::Load<AudioClip>("audio/Broken"));
    EXPECT_TRUE(LogContains("unreadable audio"));
    EXPECT_FALSE(Resources::Load<AudioClip>("audio/Silent"));
    AudioSource* s = Source(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // A one-shot that could not start gives a handle that tests false, so callers need no separate
    // error check.
    EXPECT_FALSE(AudioSystem::Get().PlayOneShot(nullptr));
}

TEST_F(AudioTest, HeadersGiveTheLength) {
    // A WAV cut short plays what it has.
    std::string wav = SynthesizeToneWav(nlohmann::json::parse(R"({"notes": [[440, 1]], "sampleRate": 8000})"), nullptr);
    ASSERT_FALSE(wav.empty());
    auto full = AudioClip::FromBytes(wav, "full", nullptr);
    ASSERT_TRUE(full);
    EXPECT_NEAR(full->length(), 1.0f, 1e-4f);
    // Keeps the 44 header bytes and 8000 bytes of samples. At 8000 Hz and two bytes per sample
    // that is 4000 samples, or 0.5 s, although the header still announces the full second.
    auto cut = AudioClip::FromBytes(wav.substr(0, 44 + 8000), "cut", nullptr);
    ASSERT_TRUE(cut);
    EXPECT_NEAR(cut->length(), 0.5f, 1e-4f);
    std::string error;
    // 20 bytes end inside the header, before the format is known, so there is no clip and the
    // reason goes into the error string.
    EXPECT_FALSE(AudioClip::FromBytes(wav.substr(0, 20), "short", &error));
    EXPECT_FALSE(error.empty());
    // Ogg Vorbis: the rate from the identification header, the samples from the last page.
    std::string ogg = "OggS";
    // Fills the page header between its magic and the segment count, which is byte 26.
    ogg += std::string(22, '\0');
    ogg.push_back(1);   // one segment
    ogg.push_back(30);  // of 30 bytes
    ogg.push_back(1);
    ogg += "vorbis";
    Put32(ogg, 0);      // version
    ogg.push_back(2);   // channels
    Put32(ogg, 44100);  // rate
    ogg += std::string(15, '\0');
    std::string last = "OggS";
    last.push_back(0);
    // The flag that marks the last page of the stream.
    last.push_back(4);
    // The granule position counts samples per channel in 64 bits, written as two halves. 88200
    // samples at 44100 Hz give the expected 2 s.
    Put32(last, 88200);  // granule position, low half
    Put32(last, 0);
    // Serial number, page number, checksum and segment count, all zero. The checksum does not
    // match the page, so reading the length must not depend on it.
    last += std::string(13, '\0');
    auto clip = AudioClip::FromBytes(ogg + last, "song", nullptr);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Ogg);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 2.0f, 1e-5f);
}

TEST_F(AudioTest, SdlMixerDecodesAndPlays) {
    if (!InstallDummySdlAudio()) GTEST_SKIP() << "no audio device";
    auto clip = Resources::Load<AudioClip>("audio/Beep");
    ASSERT_TRUE(clip);
    AudioSource* s = Source(clip);
    // Looping keeps the short clip from running out in real time before the check below.
    s->loop = true;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // Bytes SDL cannot read: logged, nothing plays.
    std::string wav = SynthesizeToneWav(nlohmann::json::parse(R"({"notes": [[440, 0.1]]})"), nullptr);
    // Byte 20 holds the low half of the WAV format tag. The rest of the header stays intact, so
    // FromBytes accepts the clip and the failure shows only when SDL decodes it.
    wav[20] = 9;  // an unknown sample encoding
    auto bad = AudioClip::FromBytes(wav, "audio/Odd", nullptr);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(AudioSystem::Get().PlayOneShot(bad));
    EXPECT_TRUE(LogContains("audio/Odd"));
}

TEST_F(AudioTest, SdlDeviceClosesWhileIdleAndASoundAfterwardsStillPlays) {
    SdlAudioBackend* sdl = InstallDummySdlAudio();
    if (!sdl) GTEST_SKIP() << "no audio device";
    auto clip = Tone(0.05f, "audio/Short");
    ASSERT_TRUE(clip);
    OneShotHandle first = AudioSystem::Get().PlayOneShot(clip);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first.IsPlaying());
    ASSERT_TRUE(WaitFor([&] { return !first.IsPlaying(); })) << "a short clip plays out";
    // Update is handed the elapsed time, so the idle limit can pass without real waiting. Half the
    // limit must keep the device; the full limit after it must close it.
    sdl->Update(SdlAudioBackend::kIdleCloseSeconds / 2);
    EXPECT_TRUE(sdl->deviceOpen()) << "a short pause keeps the device";
    sdl->Update(SdlAudioBackend::kIdleCloseSeconds);
    EXPECT_FALSE(sdl->deviceOpen());

    // A clip decoded before the close, then one first decoded while closed.
    auto fresh = Tone(0.05f, "audio/Fresh");
    ASSERT_TRUE(fresh);
    for (const auto& c : {clip, fresh}) {
        SCOPED_TRACE(c->path());
        // On the first round the device is already closed. On the second the clip before has
        // opened it again, so it has to idle out once more.
        sdl->Update(SdlAudioBackend::kIdleCloseSeconds);
        ASSERT_FALSE(sdl->deviceOpen());
        EXPECT_TRUE(c->LoadAudioData());
        OneShotHandle again = AudioSystem::Get().PlayOneShot(c);
        ASSERT_TRUE(again);
        EXPECT_TRUE(sdl->deviceOpen());
        EXPECT_TRUE(again.IsPlaying());
        EXPECT_TRUE(WaitFor([&] { return !again.IsPlaying(); })) << "the mixer runs again and plays it out";
    }
}

TEST_F(AudioTest, MusicAndPausedVoicesKeepTheSdlDeviceOpen) {
    SdlAudioBackend* sdl = InstallDummySdlAudio();
    if (!sdl) GTEST_SKIP() << "no audio device";
    struct Case {
        const char* name;
        bool loop;
        bool pause;
    };
    for (const Case& c : {Case{"looping music", true, false}, Case{"paused sound", false, true}}) {
        SCOPED_TRACE(c.name);
        AudioSource* s = Source(Tone(0.5f, "audio/Music"));
        s->loop = c.loop;
        s->Play();
        if (c.pause) s->Pause();
        // Three times the idle limit goes by. A voice that loops or is paused counts as in use, so
        // the device must not close under it.
        for (int i = 0; i < 3; ++i) sdl->Update(SdlAudioBackend::kIdleCloseSeconds);
        EXPECT_TRUE(sdl->deviceOpen());
        if (c.pause) s->UnPause();
        EXPECT_TRUE(s->isPlaying());
        s->Stop();
        // A single update of the full limit is enough now, since no voice is left to hold the
        // device.
        sdl->Update(SdlAudioBackend::kIdleCloseSeconds);
        EXPECT_FALSE(sdl->deviceOpen()) << "closes once it stops";
    }
}

TEST_F(AudioTest, ShippedPlaceholderSoundsLoad) {
    // Replaces the fixture's test roots, so the listing and the loads below see the assets the
    // game ships.
    Resources::SetRoots({BUBBLE_ASSETS_DIR});
    for (const char* folder : {"Audios/Sound", "Audios/Music"}) {
        auto paths = Resources::ListFolder(folder, typeid(AudioClip));
        // An empty listing would let the loop pass without loading anything.
        EXPECT_FALSE(paths.empty()) << folder;
        for (auto& p : paths) {
            auto clip = Resources::Load<AudioClip>(p);
            ASSERT_TRUE(clip) << p;
            EXPECT_GT(clip->length(), 0.0f) << p;
        }
    }
    // Asked for by name, because the loop above would still pass if one of these two files were
    // gone.
    EXPECT_TRUE(Resources::Load<AudioClip>("Audios/Music/bgm"));
    EXPECT_TRUE(Resources::Load<AudioClip>("Audios/Sound/launch"));
}

namespace {

TEST(MixerApi, LoadsEveryFunctionOrLogsWhatIsMissing) {
    ExpectLoaderCases(&LoadMixerApi, kMixerLibrary, "libbubble-missing-mixer.so.0", "Mix_Init", [](const MixerApi&) {});
}

// The threadsafe style starts the test binary again for the child instead of just forking, so a
// mixer library loaded by an earlier SDL test is not inherited.
TEST(SdlAudioWithoutMixer, InstallFailsAndTheGameStaysOnTheSilentBackend) {
    // A fresh process: SDL_mixer must not have been loaded by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expectations that fail in the child do not reach the parent, so problems are gathered in a
    // string, printed, and turned into the exit code. InstallSdlAudio is tried twice and a backend
    // is then used directly, yet the missing library may be logged just once: the failed load has
    // to be remembered. A Play that returns 0 has started no voice.
    EXPECT_EXIT(
        {
            const char* missing = "libbubble-missing-mixer.so.0";
            SetMixerLibrary(missing);
            Log::SetCapture(true);
            std::string wrong;
            if (InstallSdlAudio() || InstallSdlAudio()) wrong += "audio installed; ";
            if (!dynamic_cast<NullAudioBackend*>(&AudioSystem::Get().backend())) wrong += "not the null backend; ";
            SdlAudioBackend sdl;
            auto clip = Tone(0.05f, "audio/Short");
            if (!clip || sdl.Open() || sdl.Decode(*clip) || sdl.Play(*clip, 1, false) != 0)
                wrong += "the backend works without its library; ";
            if (CountLogLines(missing) != 1) wrong += "the missing library is not logged once; ";
            std::fprintf(stderr, "%s\n", wrong.c_str());
            std::exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
