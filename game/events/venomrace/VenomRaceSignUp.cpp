/*
 * Plays the sign-up as one tween sequence and then waits for a tap. PlaySignUpAnimation shrinks
 * everything to zero, fills the avatar slots, and queues the pops, the count and the tap prompt.
 * The count and the avatars run as separate tweens beside the sequence, which waits for them with
 * an interval of the same length. m_armed links the two ends: the sequence sets it on completion,
 * and the tap handler needs it and clears it.
 */
#include "game/events/venomrace/VenomRaceSignUp.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ui/modules/UIEventListener.h"

namespace game {

// headFrames is not bound here; PlaySignUpAnimation collects it from the children of
// Go_SignUp/Heads.
void VenomRaceSignUp::BindFields(modules::UIBinder& b) {
    ItemBase::BindFields(b);
    UI_BIND(b, Go_SignUp);
    UI_BIND(b, Text_PersonCount);
    UI_BIND(b, Text_SignTitle);
    UI_BIND(b, Text_TapToContinue);
    UI_BIND(b, Img_SignIcon);
    UI_BIND(b, Img_SignDi);
}

std::string VenomRaceSignUp::PersonCountText(float value) {
    // Rounds down, so 57.9 shows as "57/100" and the full "100/100" appears only when the value
    // reaches 100.
    return engine::Format("{0}/100", static_cast<int64_t>(std::floor(value)));
}

void VenomRaceSignUp::PlaySignUpAnimation(std::function<void()> onDone) {
    // Binding comes first because the steps below use the bound fields.
    AutoBindingUI();
    gameObject()->SetActive(true);
    m_armed = false;
    auto zero = [](auto& ref) {
        if (ref) ref->transform()->SetLocalScale({0, 0, 0});
    };
    zero(Img_SignDi);
    zero(Img_SignIcon);
    zero(Text_SignTitle);
    zero(Text_TapToContinue);

    // Collected once and kept for later plays. A child without a HeadFrame leaves a null entry,
    // which the loops skip.
    if (headFrames.empty())
        if (engine::Transform* heads = transform()->Find("Go_SignUp/Heads"))
            for (engine::Transform* h : heads->children())
                headFrames.emplace_back(h->gameObject()->GetComponent<HeadFrame>());
    std::reverse(headFrames.begin(), headFrames.end());
    engine::RandomStream& cosmetic = engine::Random::Stream(engine::RandomStreams::Cosmetic);
    for (size_t i = 0; i < headFrames.size(); ++i) {
        HeadFrame* frame = headFrames[i].get();
        if (!frame) continue;
        // Slot 0 shows the player's own avatar; the others get a random one from the cosmetic
        // stream.
        const int32_t head = i == 0 ? PlayerDataHub::GetHeadId() : cosmetic.Range(0, 16);
        frame->SetHeadFrame(engine::ToText(head), "1");
        frame->transform()->SetLocalScale({0, 0, 0});
    }

    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(this).SetLink(this);
    seq.AppendInterval(0.3f);
    // Appended pops run one after another. With all three views present, the title ends at 0.5 s,
    // the icon at 0.8 s and the base at 1.1 s, so the count starts at 1.2 s. A missing view only
    // shortens this.
    auto pop = [&seq](engine::Component* c) {
        if (c) seq.Append(engine::DOScale(c->transform(), 1.0f, 0.2f));
    };
    pop(Text_SignTitle.get());
    seq.AppendInterval(0.1f);
    pop(Img_SignIcon.get());
    seq.AppendInterval(0.1f);
    pop(Img_SignDi.get());
    seq.AppendInterval(0.1f);
    engine::Ref<VenomRaceSignUp> self(this);
    seq.AppendCallback([self] {
        VenomRaceSignUp* v = self.get();
        if (!v) return;
        engine::Tweens::Value(1.0f, 100.0f, kCountTime,
                              [self](float value) {
                                  if (VenomRaceSignUp* s = self.get())
                                      if (s->Text_PersonCount) s->Text_PersonCount->SetText(PersonCountText(value));
                              })
            .SetTarget(v)
            .SetLink(v);
        // The next slot to pop, shared between updates so that each slot pops once.
        auto reached = std::make_shared<int>(0);
        const int slots = static_cast<int>(v->headFrames.size());
        engine::Tweens::Value(0.0f, static_cast<float>(slots), kCountTime,
                              [self, reached, slots](float value) {
                                  VenomRaceSignUp* s = self.get();
                                  if (!s) return;
                                  // The tween ends at the slot count itself, one past the last
                                  // index. With 20 slots the final 20 is cut to 19; with no slots
                                  // the limit is -1 and the loop never runs.
                                  const int upTo = std::min(static_cast<int>(std::floor(value)), slots - 1);
                                  // Catches up when an update skips values: with 5 slots already
                                  // popped, a value of 7.4 pops slots 5, 6 and 7. Slot 0 grows to
                                  // full size, the others to 0.7.
                                  for (; *reached <= upTo; ++*reached)
                                      if (HeadFrame* f = s->headFrames[static_cast<size_t>(*reached)].get())
                                          engine::DOScale(f->transform(), *reached == 0 ? 1.0f : 0.7f, 0.2f).SetLink(f);
                              })
            .SetTarget(v)
            .SetLink(v);
    });
    // The tweens started in the callback do not lengthen the sequence. Without this wait the
    // prompt would appear, and taps would be accepted, while the count was still running.
    seq.AppendInterval(kCountTime);
    if (Text_TapToContinue) seq.Append(engine::DOScale(Text_TapToContinue->transform(), 1.0f, 0.2f));
    // Taps before the sequence is over do nothing.
    if (Go_SignUp)
        modules::UIEventListener::Get(Go_SignUp.get())->onClick = [self,
                                                                   onDone = std::move(onDone)](engine::GameObject*) {
            VenomRaceSignUp* s = self.get();
            if (!s || !s->m_armed) return;
            // Cleared before onDone, so another tap during or after it is ignored until a new play
            // completes.
            s->m_armed = false;  // one sign-up per animation
            if (onDone) onDone();
            if (s->Go_SignUp) s->Go_SignUp->SetActive(false);
        };
    seq.OnComplete([self] {
        if (VenomRaceSignUp* v = self.get()) v->m_armed = true;
    });
}

}  // namespace game
