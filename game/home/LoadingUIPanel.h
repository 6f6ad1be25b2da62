#pragma once
// The first panel of a run: loads "HomeScene" behind a progress bar, then in
// one step starts the default package's hot update when allowed, sends a new
// player into level 1 or opens the home menu, closes itself and starts the music.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/framework/BasePanel.h"

namespace game {

class LoadingUIPanel : public BasePanel {
    ENGINE_COMPONENT(LoadingUIPanel)
public:
    static constexpr const char* kHomeScene = "HomeScene";
    static constexpr const char* kDefaultPackage = "DefaultPackage";
    static constexpr const char* kMusic = "Audios/Music/bgm";
    static constexpr uint32_t kPackageReadyEvent = 165;

    void Awake() override;
    void Start() override;  // no opening sound
    void Update() override;

    void EnterHomeSceneComplete();
    // Whether the default package update was queued.
    static bool CheckDefaultPackageUpdate();
    // "min,max" (or one number for both); a bound that does not parse is 0.
    static std::pair<int64_t, int64_t> ParseVersionWindow(const std::string& text);
    static bool IsVersionInWindow(const std::string& window, int64_t versionCode);

    // The filled share of the progress bar (0..1).
    float fillAmount() const { return m_fFillAmount; }

    engine::Ref<engine::GameObject> Obj_Panel;
    engine::Ref<engine::Image> Img_loading;  // a filled image
    engine::Ref<engine::GameObject> Txt_Loading;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void SetFill(float amount);
    float m_fFillAmount = 0;
};

}  // namespace game
