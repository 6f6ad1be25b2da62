// The audio manager's clip cache, pooled sound sources, music source and
// volumes, and the framework's own audio service with its percent volumes.

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/storage/Settings.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/ui/UIFixture.h"
#include "game/support/RecordingAudio.h"

using namespace game;
using game::testing::RecordingAudio;

namespace {

constexpr const char* kBtn = "Audios/Sound/btn";  // a short tone (0.14 s)

// The recording audio is installed after the base set-up and counts plays by clip path, so the
// tests can check sounds without hearing them.
class AudioMgrTest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        audio = &RecordingAudio::Install();
    }
    static int Idle() { return static_cast<int>(AudioMgr::Instance().unusedSoundAudioSourceList.size()); }
    static int Busy() { return static_cast<int>(AudioMgr::Instance().usedSoundAudioSourceList.size()); }
    // Counts the components on the manager's object, music source included. A source dropped from
    // both lists but not destroyed would therefore still show up here.
    static int Sources() {
        return static_cast<int>(AudioMgr::Instance().gameObject()->GetComponents<engine::AudioSource>().size());
    }
    RecordingAudio* audio = nullptr;
};

TEST_F(AudioMgrTest, SoundsTakePooledSourcesAndAtMostFiveStayIdle) {
    AudioMgr& mgr = AudioMgr::Instance();
    ASSERT_TRUE(mgr.musicAudioSource);
    EXPECT_EQ(Sources(), 1);  // the music source only

    struct Case {
        const char* name;
        int burst;      // sounds started in one frame
        int idleAfter;  // idle sources once they have all played out
    };
    // Both cases use one manager, so the second starts with the three idle sources left by the
    // first.
    const Case cases[] = {{"three at once make three", 3, 3}, {"a burst of seven keeps five", 7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.burst; ++i) mgr.PlaySound(kBtn);
        EXPECT_EQ(Busy(), c.burst);
        EXPECT_EQ(Idle(), 0);
        // The burst of seven takes the three idle sources and makes four more: eight in all with
        // the music source.
        EXPECT_EQ(Sources(), 1 + std::max(c.burst, 3));  // the earlier case's sources are reused
        // Longer than the 0.14 s clip, so every source has finished. After the burst of seven,
        // five stay idle and two are destroyed, leaving six with the music source.
        Seconds(0.5f);
        EXPECT_EQ(Busy(), 0);
        EXPECT_EQ(Idle(), c.idleAfter);
        EXPECT_EQ(Sources(), 1 + c.idleAfter);
    }
    EXPECT_EQ(audio->Count(kBtn), 10);
    EXPECT_EQ(mgr.audioClipDict.size(), 1u);  // loaded once
}

TEST_F(AudioMgrTest, SoundVolumeReachesPlayingAndLaterSounds) {
    AudioMgr& mgr = AudioMgr::Instance();
    mgr.PlaySound(kBtn);
    mgr.PlaySound(kBtn);
    mgr.SetSoundVolume(0);
    for (auto& s : mgr.usedSoundAudioSourceList) EXPECT_EQ(s->volume(), 0.0f);
    Seconds(0.5f);
    // The earlier sources have gone idle by now; a sound started afterwards must pick up the
    // stored volume of 0.
    mgr.PlaySound(kBtn);
    ASSERT_EQ(Busy(), 1);
    EXPECT_EQ(mgr.usedSoundAudioSourceList[0]->volume(), 0.0f);
    EXPECT_TRUE(mgr.usedSoundAudioSourceList[0]->isPlaying());  // muted sounds still play
}

TEST_F(AudioMgrTest, MusicReplacesTheTrackAndAMissingClipKeepsIt) {
    AudioMgr& mgr = AudioMgr::Instance();
    mgr.PlayMusic("Audios/Music/bgm", true);
    engine::AudioSource* music = mgr.musicAudioSource.get();
    ASSERT_TRUE(music->isPlaying());
    auto bgm = music->clip;

    // Asks for no looping, so the loop flag that is still set below shows that a missing clip
    // changes nothing on the source.
    mgr.PlayMusic("Audios/Music/none", false);
    EXPECT_EQ(LogCount("音频在Resource中不存在,请检查音频资源--pathAudios/Music/none"), 1);
    EXPECT_EQ(music->clip, bgm);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);

    mgr.PlaySound("Audios/Sound/none");
    EXPECT_EQ(LogCount("--pathAudios/Sound/none"), 1);
    mgr.SetMusicVolume(0.25f);
    EXPECT_EQ(music->volume(), 0.25f);
    // One play in total: the failed request did not restart the track.
    EXPECT_EQ(audio->Count("Audios/Music/bgm"), 1);
}

TEST_F(AudioMgrTest, VolumesAtCreationFollowTheSettingsRecord) {
    struct Case {
        const char* name;
        bool soundMuted, musicMuted;
    } cases[] = {{"nothing muted", false, false}, {"sound off", true, false}, {"music off", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDataHub::SetSoundMuted(c.soundMuted);
        PlayerDataHub::SetMusicMuted(c.musicMuted);
        PlayerDataHub::ResetForTests();  // a fresh start reads the saved record
        // The volumes are read at creation, so the old manager must be gone before the next one is
        // built. The check comes first because Instance would otherwise create a manager just to
        // destroy it.
        if (AudioMgr::bCheckExist()) engine::DestroyImmediate(AudioMgr::Instance().gameObject());
        AudioMgr::ResetForTests();
        EXPECT_EQ(AudioMgr::Instance().soundVolume, c.soundMuted ? 0.0f : 1.0f);
        EXPECT_EQ(AudioMgr::Instance().musicVolume, c.musicMuted ? 0.0f : 1.0f);
    }
}

TEST_F(AudioMgrTest, ServiceVolumesAreStoredPercentsPerChannel) {
    auto& service = korve::AudioService::Instance();
    EXPECT_FALSE(service.IsBGMOpen());  // a fresh install has no volume stored
    EXPECT_FALSE(service.IsSoundFxOpen());
    service.OpenAll();
    // The key begins with the channel's number; 1 is the sound effects, as the last read in this
    // test shows.
    EXPECT_EQ(engine::Settings::GetInt("0_VolumeKey"), 100);
    EXPECT_EQ(engine::Settings::GetInt("1_VolumeKey"), 100);
    EXPECT_TRUE(service.IsBGMOpen());
    service.CloseAll();
    EXPECT_FALSE(service.IsSoundFxOpen());
    // The default of -1 shows that closing stores a 0 and does not remove the key.
    EXPECT_EQ(engine::Settings::GetInt("1_VolumeKey", -1), 0);
    // A stored value is read when the cache has none.
    engine::Settings::SetInt("1_VolumeKey", 40);
    // The settings were changed behind the service's back, so its cached volume has to go before
    // the stored 40 can be seen.
    service.volumeDict.clear();
    EXPECT_EQ(service.GetVolumeValue(korve::AudioChannel::SoundFx), 40);
}

TEST_F(AudioMgrTest, ServicePlaysByClipNameOnlyWithItsHolder) {
    // Without a holder nothing is indexed and plays by name do nothing.
    auto& bare = korve::AudioService::Instance();
    Frame();
    EXPECT_TRUE(bare.nameToSound.empty());
    bare.PlaySoundFx("btn");
    EXPECT_TRUE(audio->played.empty());
    // The service made by Instance has to go first, so that the one assembled by hand below
    // becomes the shared instance.
    engine::DestroyImmediate(bare.gameObject());
    korve::AudioService::ResetForTests();

    // With a background source and a pool of sound-effect players.
    engine::GameObject* go = engine::GameObject::Create("AudioService");
    auto* bgm = go->AddComponent<engine::AudioSource>();
    bgm->playOnAwake = false;
    engine::GameObject* holder = engine::GameObject::Create("SoundFxHolder");
    engine::GameObject* player = engine::GameObject::Create("SoundFx");
    player->AddComponent<engine::AudioSource>()->playOnAwake = false;
    player->AddComponent<korve::SoundFx>();
    player->SetActive(false);
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->SetPrefab(player);
    auto* service = go->AddComponent<korve::AudioService>();
    // Both references are set before the first frame, because the index of clip names is filled by
    // the end of it.
    service->BackgroundAudioSource.Set(bgm);
    service->SoundFxHolder.Set(holder);
    Frame();
    ASSERT_EQ(&korve::AudioService::Instance(), service);
    EXPECT_TRUE(service->nameToSound.count("bgm"));
    EXPECT_TRUE(service->nameToSound.count("btn"));

    // Stored volumes start at 0 on a fresh install, so the channels are opened before anything is
    // played.
    service->OpenAll();
    service->PlayBGM("bgm");
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->volume(), 1.0f);
    service->SetVolumeValue(korve::AudioChannel::BGM, 50);
    EXPECT_EQ(bgm->volume(), 0.5f);

    service->PlaySoundFx("btn");
    // The pool starts without copies and makes one for the first sound.
    ASSERT_EQ(pool->generatedPrefabs().size(), 1u);
    engine::GameObject* fx = pool->generatedPrefabs()[0].get();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(fx->GetComponent<korve::SoundFx>()->IsPlaying());
    Seconds(0.3f);  // back to the pool 0.1 s after the clip's 0.14 s
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(audio->Count(kBtn), 1);
}

}  // namespace
