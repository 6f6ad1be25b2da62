/*
 * Drives a panel through its hooks and a two-value state, and leaves destruction to PanelMgr,
 * which is given the class name as key. DoShow and DoHide both go through StartPlaying, which
 * keeps m_bIsPlaying set until the tween completes.
 */
#include "game/framework/BasePanel.h"

#include <string_view>

#include "engine/tween/TweenShortcuts.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/audio/AudioMgr.h"

namespace game {

void BasePanel::Awake() {
    m_selfObj = gameObject();
    m_selfTransform = transform();
    OnPanelInit();
}

void BasePanel::Start() {
    OnPanelStart(m_selfTransform.get());
    AudioMgr::Instance().PlaySound(szOpenSound);
}

void BasePanel::OnDestroy() {
    OnPanelDestroy();
    m_selfObj.reset();
    m_selfTransform.reset();
    _args.clear();
}

void BasePanel::Show(Args args) {
    if (m_state == 1) return;
    m_state = 1;
    gameObject()->SetActive(true);
    _args = std::move(args);
}

void BasePanel::Hide() {
    if (m_state == 0) return;
    // The hook runs while the object is still active and isShown() is still true.
    OnPanelHide();
    gameObject()->SetActive(false);
    m_state = 0;
}

void BasePanel::ClosePanel() {
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().DestoryPanel(PanelName());
    AudioMgr::Instance().PlaySound(szCloseSound);
}

std::string BasePanel::KeyOfTypeName(std::string_view typeName) {
    auto colon = typeName.rfind("::");
    // For "game::BasePanel" the last "::" is at 4, so the key starts at 6: "BasePanel". A name
    // without "::" is kept whole.
    return std::string(colon == std::string_view::npos ? typeName : typeName.substr(colon + 2));
}

BasePanel::Action BasePanel::StartPlaying(Action done) {
    m_bIsPlaying = true;
    // Runs when the tween ends; the tween ends without callbacks when the frame is destroyed.
    return [self = engine::Ref<BasePanel>(this), done = std::move(done)] {
        BasePanel* p = self.get();
        if (!p) return;
        // Cleared before done runs, so a tween that done starts keeps its own mark.
        p->m_bIsPlaying = false;
        if (done) done();
    };
}

void BasePanel::DoShow(engine::Transform* frame, Action done) {
    if (!frame) return;
    engine::DOPunchScale(frame, engine::Vector3{1, 1, 1} * -0.05f, OpenWindowAnimationTime, 10, 1.0f)
        .OnComplete(StartPlaying(std::move(done)));
}

void BasePanel::DoHide(engine::Transform* frame, Action done) {
    if (!frame) {
        if (done) done();
        return;
    }
    engine::DOScale(frame, 1.0f, 0.0f).OnComplete(StartPlaying(std::move(done)));
}

void BasePanel::Serialize(engine::PropertyVisitor& v) { v.Field("OpenWindowAnimationTime", OpenWindowAnimationTime); }

}  // namespace game
