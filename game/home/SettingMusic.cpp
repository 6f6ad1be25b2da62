/*
 * Wires two mute buttons to PlayerDataHub, whose stored flags are the only record of what is on or
 * off: the component keeps no copy, so the icons are drawn from the flags each time. Start looks
 * up the buttons that are not set yet, subscribes the handlers and draws the icons, and leaves the
 * mixer volume alone.
 */
#include "game/home/SettingMusic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ui/audio/AudioMgr.h"

namespace game {

namespace {
engine::Ref<engine::Button> ButtonAt(engine::Transform* root, const char* name) {
    engine::Transform* t = root->Find(name);
    return engine::Ref<engine::Button>(t ? t->gameObject()->GetComponent<engine::Button>() : nullptr);
}
void SetIcon(engine::Button* button, const std::string& path) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->SetSprite(path);
}
}  // namespace

void SettingMusic::Start() {
    if (!ExBtn_sound) ExBtn_sound = ButtonAt(transform(), "ExBtn_sound");
    if (!ExBtn_music) ExBtn_music = ButtonAt(transform(), "ExBtn_music");
    // The listeners test this reference at tap time, so a tap that outlives the component does
    // nothing.
    engine::Ref<SettingMusic> self(this);
    if (ExBtn_sound)
        ExBtn_sound->onClick().AddListener([self] {
            if (self) self->OnSoundClick();
        });
    if (ExBtn_music)
        ExBtn_music->onClick().AddListener([self] {
            if (self) self->OnMusicClick();
        });
    ShowIcons();
}

std::string SettingMusic::SpriteSuffix() const {
    const engine::Transform* t = transform();
    // The walk stops at a null parent, so an object nested less than three deep gets the plain
    // icons.
    for (int i = 0; i < 3 && t; ++i) t = t->parent();
    return t && t->gameObject()->name() == "PausePanel" ? "_1" : "";
}

void SettingMusic::ShowIcons() {
    const std::string suffix = SpriteSuffix();
    SetIcon(ExBtn_sound.get(), std::string("Sprites/Atlas/Setting/") +
                                   (PlayerDataHub::IsSoundMuted() ? "sound_close" : "sound_open") + suffix);
    SetIcon(ExBtn_music.get(), std::string("Sprites/Atlas/Setting/") +
                                   (PlayerDataHub::IsMusicMuted() ? "music_close" : "music_open") + suffix);
}

void SettingMusic::OnSoundClick() {
    // The flag has to be stored before ShowIcons, which reads it back; the other way round the old
    // icon would be drawn.
    const bool muted = !PlayerDataHub::IsSoundMuted();
    PlayerDataHub::SetSoundMuted(muted);
    ShowIcons();
    AudioMgr::Instance().SetSoundVolume(muted ? 0.0f : 1.0f);
}

void SettingMusic::OnMusicClick() {
    const bool muted = !PlayerDataHub::IsMusicMuted();
    PlayerDataHub::SetMusicMuted(muted);
    ShowIcons();
    AudioMgr::Instance().SetMusicVolume(muted ? 0.0f : 1.0f);
}

}  // namespace game
