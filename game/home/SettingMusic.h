#pragma once
// The sound and music switches of the settings page and of the in-level pause
// panel. Each tap flips the stored setting and the mixer's volume and redraws
// the icon; inside the pause panel the "_1" variants of the icons are used.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

class SettingMusic : public engine::Component {
    ENGINE_COMPONENT(SettingMusic)
public:
    SettingMusic() = default;
    SettingMusic(const SettingMusic& o) : Component(o) {}

    void Start() override;
    void OnSoundClick();
    void OnMusicClick();
    // The icons for the stored settings.
    void ShowIcons();
    // "_1" when the object sits three levels below an object named "PausePanel".
    std::string SpriteSuffix() const;

    engine::Ref<engine::Button> ExBtn_sound, ExBtn_music;
};

}  // namespace game
