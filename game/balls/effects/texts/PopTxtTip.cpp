/*
 * Shows a tip once and destroys it, with no pool involved. `Awake` finds the text so that the
 * setters can work right after creation, and `Start` builds the whole timeline from what they
 * left; a `SetMoveY` after that has no effect.
 */
#include "game/balls/effects/texts/PopTxtTip.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {
constexpr float kFadeIn = 0.2f;
constexpr float kDriftAt = 0.5f;
constexpr float kDrift = 0.8f;
}  // namespace

void PopTxtTip::Awake() {
    if (engine::Transform* t = transform()->Find("TipTxt")) TipTxt = t->gameObject()->GetComponent<engine::Text>();
    if (!TipTxt) TipTxt = GetComponentInChildren<engine::Text>(true);
}

void PopTxtTip::Start() {
    engine::GameObject* go = gameObject();
    auto seq = engine::Tweens::NewSequence().SetTarget(go).SetLink(go);
    if (engine::Text* txt = TipTxt.get()) {
        // Only alpha is cleared: the colour set beforehand stays, but its alpha is replaced.
        txt->SetColor(txt->color().WithAlpha(0));
        seq.Insert(0, engine::DOFade(txt, 1, kFadeIn));
        // The move is absolute: it ends at local y = `mMoveY` wherever the text began.
        seq.Insert(kDriftAt, engine::DOLocalMoveY(txt->transform(), mMoveY, kDrift));
        seq.Insert(kDriftAt, engine::DOFade(txt, 0, kDrift));
    }
    // Drift and fade end at 0.5 + 0.8 = 1.3 s, before this. It stands outside the test so that a
    // tip without text goes too.
    seq.InsertCallback(kLifeTime, [go] { engine::Destroy(go); });
}

void PopTxtTip::SetTipTxt(const std::string& text) {
    if (TipTxt) TipTxt->SetText(text);
}

void PopTxtTip::SetTipFontSize(int size) {
    if (TipTxt) TipTxt->SetFontSize(size);
}

void PopTxtTip::SetTipContentSize(engine::Vector2 size) {
    if (!TipTxt) return;
    if (engine::RectTransform* rt = TipTxt->gameObject()->rectTransform()) rt->SetSizeDelta(size);
}

void PopTxtTip::SetTipColor(engine::Color color) {
    if (TipTxt) TipTxt->SetColor(color);
}

void PopTxtTip::Serialize(engine::PropertyVisitor& v) { v.Field("mMoveY", mMoveY); }

}  // namespace game
