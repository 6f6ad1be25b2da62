/*
 * Plays an announcement popup as two tween sequences, one for opening and one for closing. Open
 * passes the closing action to the panel manager as an argument, OnPanelStart takes it out again
 * and starts the opening sequence, and either button leads to PlayCloseSequence, which closes the
 * panel and then runs the action. Parts are looked up by path, and one that is missing is logged
 * and left out of the animation.
 */
#include "game/events/GoldenLeaguePanel.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"

namespace game {

namespace {

constexpr const char* kName = "GoldenLeaguePanel";

// Accepts a null root, so a failed lookup can be passed on; the result is then null with a
// warning.
engine::Transform* Child(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Warning(engine::Format("{0}: no child \"{1}\"", kName, path));
    return t;
}

template <class T> engine::Ref<T> ComponentAt(engine::Transform* root, const char* path) {
    engine::Transform* t = Child(root, path);
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

// A missing marker gives the local origin, so the icon's closing move still has a target.
engine::Vector3 LocalOf(const engine::Ref<engine::Transform>& t) { return t ? t->localPosition() : engine::Vector3{}; }

}  // namespace

GoldenLeaguePanel* GoldenLeaguePanel::Open(std::function<void()> onClose) {
    if (!PanelMgr::bCheckExist()) {
        engine::Log::Error("GoldenLeaguePanel: no panel manager; the closing action runs at once");
        // The action still runs, so a caller waiting for the popup to close is not held up. The
        // null result tells OpenGoldenLeaguePop that nothing was shown, and its flag stays set.
        if (onClose) onClose();
        return nullptr;
    }
    Args args;
    // An empty action adds no argument; OnPanelStart then falls back to nullptr.
    if (onClose) args.emplace_back(std::move(onClose));
    return PanelMgr::Instance().ShowPop<GoldenLeaguePanel>(std::move(args));
}

void GoldenLeaguePanel::Awake() {
    // The parts are bound before the base class's Awake, so nothing started from there finds them
    // empty.
    InitUIComponents();
    BasePanel::Awake();
}

void GoldenLeaguePanel::InitUIComponents() {
    engine::Transform* root = transform();
    Img_Bg = ComponentAt<engine::Image>(root, "Bg");
    Tran_Frame = engine::Ref<engine::Transform>(Child(root, "Frame"));
    engine::Transform* frame = Tran_Frame.get();
    // Without the frame everything below it stays unbound, and the sequences skip those parts.
    if (!frame) return;
    ExButClose = ComponentAt<ButtonEx>(frame, "ExButClose");
    Tran_TxtTip = engine::Ref<engine::Transform>(Child(frame, "TxtTip"));
    Tran_ImgTitleBg = engine::Ref<engine::Transform>(Child(frame, "ImgTitleBg"));
    Skel_Icon = ComponentAt<engine::SkeletonGraphic>(frame, "Icon");
    Tran_TxtDes = engine::Ref<engine::Transform>(Child(frame, "TxtDes"));
    ExButEnter = ComponentAt<ButtonEx>(frame, "ExButEnter");
    Pos_TxtTipEnd = engine::Ref<engine::Transform>(Child(frame, "Pos_TxtTipEnd"));
    Pos_TitleBgEnd = engine::Ref<engine::Transform>(Child(frame, "Pos_TitleBgEnd"));
    Pos_TxtDesEnd = engine::Ref<engine::Transform>(Child(frame, "Pos_TxtDesEnd"));
    Pos_ButEnterEnd = engine::Ref<engine::Transform>(Child(frame, "Pos_ButEnterEnd"));
    Pos_IconEnd = engine::Ref<engine::Transform>(Child(frame, "Pos_IconEnd"));
}

void GoldenLeaguePanel::OnPanelInit() {
    engine::Ref<GoldenLeaguePanel> self(this);
    for (ButtonEx* button : {ExButClose.get(), ExButEnter.get()})
        if (button)
            button->onClick().AddListener([self] {
                if (self) self->PlayCloseSequence();
            });
}

void GoldenLeaguePanel::OnPanelStart(engine::Transform*) {
    m_onClose = TransformUIHelper::GetArg<std::function<void()>>(&args(), 0, nullptr);
    // Hidden until the opening sequence shows it at 0.3 s, so it is not seen standing still before
    // its animation.
    if (Skel_Icon) Skel_Icon->gameObject()->SetActive(false);
    PlayOpenSequence();
}

void GoldenLeaguePanel::PlayOpenSequence() {
    auto seq = engine::Tweens::NewSequence();
    seq.SetLink(this);
    // The background fades from 0 to 0.4 s while the other parts move from 0.2 to 0.5 s, so the
    // two overlap.
    if (Img_Bg) seq.Append(engine::DOFade(Img_Bg.get(), 0.85f, 0.4f));
    constexpr float kPartsAt = 0.2f, kIconAt = kPartsAt + 0.1f;
    if (ExButClose)
        seq.Insert(kPartsAt, engine::DOScale(ExButClose->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    // Each part is paired with a marker under the same frame, so the marker's local position can
    // be used directly as the part's target. A pair with either side missing is skipped.
    const std::pair<engine::Transform*, engine::Transform*> moves[] = {
        {Tran_TxtTip.get(), Pos_TxtTipEnd.get()},
        {Tran_ImgTitleBg.get(), Pos_TitleBgEnd.get()},
        {Tran_TxtDes.get(), Pos_TxtDesEnd.get()},
        {ExButEnter ? ExButEnter->transform() : nullptr, Pos_ButEnterEnd.get()}};
    for (const auto& [part, end] : moves)
        if (part && end)
            seq.Insert(kPartsAt, engine::DOLocalMove(part, end->localPosition(), 0.3f).SetEase(engine::Ease::OutBack));
    engine::Ref<GoldenLeaguePanel> self(this);
    seq.InsertCallback(kIconAt, [self] {
        engine::SkeletonGraphic* icon = self ? self->Skel_Icon.get() : nullptr;
        if (!icon) return;
        icon->gameObject()->SetActive(true);
        // Set before Initialize, which rebuilds the skeleton; the state is used only if that
        // rebuild succeeded.
        icon->skeletonInstance().startingLoop = false;
        icon->Initialize(true);
        if (!icon->valid()) return;
        // "open" plays once, and "idle" is queued on the same track to loop after it.
        icon->state().SetAnimation(0, "open", false);
        icon->state().AddAnimation(0, "idle", true, 0);
    });
}

void GoldenLeaguePanel::PlayCloseSequence() {
    // The flag is not reset, so a panel object closes once in its life.
    if (m_bClosing) return;
    m_bClosing = true;
    auto seq = engine::Tweens::NewSequence();
    seq.SetLink(this);
    // The timeline in seconds: the parts shrink from 0 to 0.3, the background fades from 0.2 to
    // 0.4, and the icon travels and shrinks from 0.4 to 0.7. The event is sent at 0.7, as the icon
    // arrives, and the panel closes at 0.8.
    for (engine::Transform* part :
         {ExButClose ? ExButClose->transform() : nullptr, Tran_TxtTip.get(), Tran_ImgTitleBg.get(), Tran_TxtDes.get(),
          ExButEnter ? ExButEnter->transform() : nullptr})
        if (part) seq.Insert(0, engine::DOScale(part, 0.0f, 0.3f).SetEase(engine::Ease::InBack));
    if (Img_Bg) seq.Insert(0.2f, engine::DOFade(Img_Bg.get(), 0.0f, 0.2f));
    if (Skel_Icon) {
        engine::Transform* icon = Skel_Icon->transform();
        seq.Insert(0.4f, engine::DOLocalMove(icon, LocalOf(Pos_IconEnd), 0.3f).SetEase(engine::Ease::InBack));
        seq.Insert(0.4f, engine::DOScale(icon, 0.3f, 0.3f).SetEase(engine::Ease::InBack));
    }
    engine::Ref<GoldenLeaguePanel> self(this);
    seq.InsertCallback(0.7f, [] { GameEventBus::Instance().Send(DataEventNames::UpdateLevelBtn); });
    seq.InsertCallback(0.8f, [self] {
        if (!self) return;
        // Moved into a local first, because closing may destroy the panel and its member with it.
        // It runs last, so it can open another popup with this one already closed.
        std::function<void()> then = std::move(self->m_onClose);
        self->ClosePanel();
        if (then) then();
    });
}

}  // namespace game
