#pragma once
// The rating popup, shown after a won level when a rating request is due.
// Yes records the rating, opens the game's store page and closes; no and
// close just close. In every case the continuation of argument 0 runs, so the
// level flow goes on. Argument 1: the level that was won (moves the request
// past every listed level reached).

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace game {

class VoteUIPanel : public BasePanel {
    ENGINE_COMPONENT(VoteUIPanel)
public:
    static constexpr const char* kPackageId = "com.grelby.bubbleshooter";
    static constexpr const char* kStorePackage = "com.android.vending";

    VoteUIPanel() = default;
    VoteUIPanel(const VoteUIPanel& o) : BasePanel(o) {}

    void OnYesClick();
    void OnNoClick();

    std::function<void()> m_onCallBack;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Transform> m_ExButClose, m_ExButNo, m_ExButYes;

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void CloseThen(bool voted);
    bool m_bClosing = false;
};

}  // namespace game
