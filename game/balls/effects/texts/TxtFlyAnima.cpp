/*
 * Writes the amount into the object's text and animates it with fades, scaling and a relative
 * move. Both public animations take their sequence from Continue, which replaces the stored handle
 * with a fresh one that waits for the old one's remaining time. Awake has to run first, as it
 * fetches the text.
 */
#include "game/balls/effects/texts/TxtFlyAnima.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace game {

void TxtFlyAnima::Awake() {
    m_Txt = GetComponent<engine::Text>();
    m_AniSeqence = engine::Tweens::NewSequence().SetTarget(gameObject()).SetLink(gameObject());
}

engine::Sequence TxtFlyAnima::Continue() {
    // The unplayed rest of the old sequence becomes a pause at the head of the new one: of 1.3 s
    // with 0.5 s played, 0.8 s is left to wait. A finished or inactive sequence adds no pause.
    float queued = 0;
    if (m_AniSeqence.IsActive() && !m_AniSeqence.IsComplete())
        queued = std::max(0.0f, m_AniSeqence.Duration() - m_AniSeqence.Elapsed());
    m_AniSeqence = engine::Tweens::NewSequence().SetTarget(gameObject()).SetLink(gameObject());
    if (queued > 0) m_AniSeqence.AppendInterval(queued);
    return m_AniSeqence;
}

void TxtFlyAnima::ShowUpAnimation(int n) {
    engine::Text* txt = m_Txt.get();
    if (!txt) return;
    txt->SetText("+" + std::to_string(n));
    Continue().Append(engine::DOFade(txt, 0, 0)).Append(engine::DOFade(txt, 1, 0.2f));
}

void TxtFlyAnima::DoubleTxt(int n, bool green) {
    engine::Text* txt = m_Txt.get();
    if (txt) {
        txt->SetText("+" + std::to_string(n));
        if (green) txt->SetColor(engine::Color(0, 1, 0, 1));
    }
    engine::Transform* t = transform();
    engine::GameObject* go = gameObject();
    Continue()
        .Append(engine::DOScale(t, 1.2f, 0.15f))
        .Append(engine::DOScale(t, 1.0f, 0.15f))
        .Append(engine::DOLocalMoveY(t, 50, 1).SetRelative())
        .AppendCallback([go] { engine::Destroy(go); });
}

}  // namespace game
