/*
 * Counts the coin text and the fill bar up from the amount before the win to the amount now, then
 * closes and runs the continuation. Awake finds the parts and takes the running time from the
 * skeleton's clip, so it must come before RefreshView, which reads the arguments and starts the
 * count. Both ways out, the finished count and the closed piggy bank, go through Finish.
 */
#include "game/shop/PiggyBankAddAnimTip.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shop/PiggyBankPanel.h"

namespace game {

namespace {
// A missing part is logged and comes back null, so the callers leave that part out and the tip
// still runs.
engine::Transform* Deep(engine::Transform* root, const char* name) {
    engine::Transform* t = root->FindDeep(name);
    if (!t) engine::Log::Warning(engine::Format("PiggyBankAddAnimTip: no part \"{0}\"", name));
    return t;
}
}  // namespace

void PiggyBankAddAnimTip::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void PiggyBankAddAnimTip::InitUIComponents() {
    engine::Transform* root = transform();
    if (engine::Transform* t = Deep(root, "tipGoldNum")) m_TxtCoinTip = t->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = Deep(root, "proGoldFg")) m_ImgProGoldFg = t->gameObject()->GetComponent<engine::Image>();
    m_Image_1 = Deep(root, "Image_1");
    m_Image_2 = Deep(root, "Image_2");
    m_Image_3 = Deep(root, "Image_3");
    // Takes the first direct child that carries a skeleton; deeper ones are not searched.
    for (int i = 0; i < root->childCount() && !m_Skeleton; ++i)
        m_Skeleton = root->GetChild(i)->gameObject()->GetComponent<engine::SkeletonGraphic>();
    engine::SkeletonGraphic* skeleton = m_Skeleton.get();
    // The skeleton has to be built before the clip's length can be read. It is rebuilt below so
    // that the clip plays once from a fresh state.
    if (skeleton) skeleton->Initialize(false);
    const float length = skeleton ? skeleton->GetAnimationDuration(kAnimation) : 0.0f;
    if (length > 0) {
        m_fAniTime = length;
        skeleton->Initialize(true);
        skeleton->state().SetAnimation(0, kAnimation, false);
    } else {
        engine::Log::Warning("PiggyBankAddAnimTip: no skeleton animation \"animation\"; the count lasts 1 s");
        m_fAniTime = kDefaultAniTime;
    }
}

void PiggyBankAddAnimTip::OnPanelStart(engine::Transform*) { RefreshView(); }

void PiggyBankAddAnimTip::RefreshView() {
    m_nAddCoin = std::max(0, TransformUIHelper::GetArg<int32_t>(args(), 0, 0));
    m_onCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 1, nullptr);
    m_PiggyReward = PlayerDataHub::GetPiggyBankTier();
    if (!m_PiggyReward) {
        engine::Log::Warning("PiggyBankAddAnimTip: the piggy bank is closed; the tip closes");
        // Finish rather than ClosePanel, so that whoever waits for the continuation still gets it.
        Finish();
        return;
    }
    PiggyBankPanel::PlaceMarkers(m_Image_1.get(), m_Image_2.get(), m_Image_3.get(), *m_PiggyReward);
    PlayAddAnim();
}

void PiggyBankAddAnimTip::PlayAddAnim() {
    const float t2 = static_cast<float>(m_PiggyReward->CoinList[2]);
    const int32_t now = std::get<2>(PlayerDataHub::GetPiggyBankStatus());
    // The hub added the coins before the tip opened: count up from the amount before.
    const int32_t before = std::max(0, now - m_nAddCoin);
    // With 120 coins now and 30 added, the text starts at 90; with a top mark of 200 the bar runs
    // from 0.45 to 0.6. If the bank holds less than was added, the count starts at 0. Text and bar
    // are set at once so that no older value shows before the first tween step.
    m_nShownCoin = before;
    if (auto* t = m_TxtCoinTip.get()) t->SetText(std::to_string(before));
    if (auto* bar = m_ImgProGoldFg.get()) bar->SetFillAmount(static_cast<float>(before) / t2);
    // The tweens hold a weak reference and test it at each use, because the tip can be destroyed
    // while they run.
    engine::Ref<PiggyBankAddAnimTip> self = this;
    engine::Tweens::To([self, before] { return self ? self->m_nShownCoin : before; },
                       [self](int v) {
                           PiggyBankAddAnimTip* p = self.get();
                           if (!p) return;
                           p->m_nShownCoin = v;
                           if (auto* t = p->m_TxtCoinTip.get()) t->SetText(std::to_string(v));
                       },
                       now, m_fAniTime)
        .SetLink(this);
    const float from = static_cast<float>(before) / t2;
    const float to = static_cast<float>(now) / t2;
    // Only the start value for the tween; the setter writes to the bar and never back to this
    // copy.
    float fill = from;
    engine::Ref<engine::Image> bar = m_ImgProGoldFg;
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    seq.Append(engine::Tweens::To([fill]() mutable { return fill; },
                                  [bar](float v) {
                                      if (auto* b = bar.get()) b->SetFillAmount(v);
                                  },
                                  to, m_fAniTime));
    // The text tween runs beside this sequence for the same m_fAniTime, so the delay begins when
    // both have reached their end.
    seq.AppendInterval(kCloseDelay);
    seq.AppendCallback([self] {
        if (auto* p = self.get()) p->Finish();
    });
}

void PiggyBankAddAnimTip::Finish() {
    if (m_bDone) return;
    m_bDone = true;
    // The continuation is moved out before closing, so running it needs no member of a tip that
    // may be gone. m_bDone keeps a second call from closing or continuing again.
    std::function<void()> then = std::move(m_onCallBack);
    ClosePanel();
    if (then) then();
}

}  // namespace game
