/*
 * Animates one coin text with timings derived from the length of the coin burst. `PlayPopCoinAni`
 * runs the rise and fade-in as a sequence, its completion starts the fade-out, and the end of that
 * calls `Finish`, which resets the text and releases the object.
 */
#include "game/balls/effects/texts/PopTxtCell.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

namespace {
constexpr float kRise = 100;
constexpr float kBelowCoins = 0.6f;
}  // namespace

void PopTxtCell::Awake() {
    if (!mCoinTxt) mCoinTxt = GetComponentInChildren<engine::Text>(true);
    if (mCoinTxt) {
        m_outline = mCoinTxt->gameObject()->GetComponent<engine::Outline>();
        mCoinTxt->gameObject()->SetActive(false);
    }
}

void PopTxtCell::PlayPopCoinAni(engine::Vector3 position, int amount, int count, float interval) {
    engine::Text* txt = mCoinTxt.get();
    if (!txt) {
        // With no text to animate, the cell is released at once.
        Finish();
        return;
    }
    // Five coins 0.1 s apart give t = 4 × 0.1 / 2 = 0.2: a rise of 0.4 s, a fade-in of 0.3 s and a
    // fade-out of 0.2 s. The clamps keep t at zero or above for an empty burst or a negative
    // interval.
    const float t = static_cast<float>(std::max(count - 1, 0)) * std::max(interval, 0.0f) * 0.5f;
    engine::Transform* tt = txt->transform();
    tt->SetPosition({position.x, position.y - kBelowCoins, position.z});
    txt->SetText("+" + std::to_string(amount));
    txt->SetColor(txt->color().WithAlpha(0));
    txt->gameObject()->SetActive(true);
    m_seq.Kill();
    m_seq = engine::Tweens::NewSequence().SetTarget(gameObject()).SetLink(gameObject());
    m_seq.Append(engine::DOLocalMoveY(tt, kRise, 2 * t).SetRelative());
    if (m_outline) m_seq.Join(engine::DOFade(m_outline.get(), 1, 1.5f * t));
    m_seq.Join(engine::DOFade(txt, 1, 1.5f * t).SetEase(engine::Ease::InOutCirc));
    m_seq.OnComplete([this, t] {
        engine::Text* text = mCoinTxt.get();
        if (!text) return;
        if (m_outline) engine::DOFade(m_outline.get(), 0, t).SetTarget(gameObject());
        // Only the text's fade calls `Finish`, since the outline is optional.
        engine::DOFade(text, 0, t).SetEase(engine::Ease::InOutCirc).SetTarget(gameObject()).OnComplete([this] {
            Finish();
        });
    });
}

void PopTxtCell::Finish() {
    if (engine::Text* text = mCoinTxt.get()) {
        text->gameObject()->SetActive(false);
        // Takes back the relative rise.
        TransformUIHelper::AddLocalPositionY(text->transform(), -kRise);
    }
    m_seq.Kill();
    if (mAutoRecycle) PoolRegistry::Despawn(this);
    else engine::Destroy(gameObject());
}

void PopTxtCell::Serialize(engine::PropertyVisitor& v) { v.Field("mAutoRecycle", mAutoRecycle); }

}  // namespace game
