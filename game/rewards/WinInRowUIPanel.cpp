/*
 * Runs the popup that shows progress along a three-step reward track. Init looks up the parts by
 * path, start reads the arguments and draws the resting state, and the callback given to DoShow
 * starts the climb if one was asked for. Drawing and climbing both take the step from the shared
 * player record and use it to index the position and fill tables. A close flag joins them to the
 * buttons: drawing clears it when a climb is due, and arrival sets it again.
 */
#include "game/rewards/WinInRowUIPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITweens.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/rewards/PopupSteps.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
constexpr const char* kName = "WinInRowUIPanel";

engine::Image* ImageAt(engine::Transform* t) { return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr; }
}  // namespace

// Distance over a constant speed, so the arrow moves at the same pace on unequal stretches: step 2
// covers 73 to 218, 145 units at 150 per second, about 0.97 seconds. The range check also keeps
// step - 1 from indexing below the table.
float WinInRowUIPanel::ClimbSeconds(int32_t step) {
    if (step < 1 || step > 3) return 0;
    return std::fabs(m_arrArrowPosYList[step] - m_arrArrowPosYList[step - 1]) / kArrowSpeed;
}

// Runs its body once, so the buttons don't collect a second click listener. Missing bar parts
// leave their refs empty, and the later code tests them before use.
void WinInRowUIPanel::OnPanelInit() {
    if (m_bInited) return;
    m_bInited = true;
    m_Frame = popup_steps::Place(this, kName, "EmptyFrame/Frame");
    engine::Transform* frame = m_Frame.get();
    engine::Transform* bar = frame ? frame->Find("Mid/ImageBg/ProWinBg") : nullptr;
    if (!bar) engine::Log::Warning(engine::Format("{0}: no place \"Mid/ImageBg/ProWinBg\"", kName));
    if (bar) {
        m_ImgProgress = engine::Ref<engine::Image>(ImageAt(bar->Find("ProWinFg")));
        engine::Transform* arrow = bar->Find("ProArrowImg");
        m_Arrow = engine::Ref<engine::RectTransform>(arrow ? arrow->AsRect() : nullptr);
    }
    // The arrow moves along y alone, but setting its position takes both coordinates, so the
    // laid-out x is kept for Draw and Climb.
    if (m_Arrow) m_fArrOrigalX = m_Arrow->anchoredPosition().x;
    engine::Transform* list = frame ? frame->Find("Mid/ImageBg/AwardList") : nullptr;
    for (int k = 1; k <= 3; ++k)
        if (engine::Transform* area = list ? list->Find(engine::Format("Award{0}", k)) : nullptr)
            m_mapRewardArea[k] = engine::Ref<engine::Transform>(area);
    // Both buttons share one handler; play differs from close in nothing here, and what follows is
    // up to the caller's callback.
    for (const char* path : {"Top/BtnClose", "Bottom/BtnPlay"}) {
        engine::Transform* t = frame ? frame->Find(path) : nullptr;
        auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::Warning(engine::Format("{0}: no button \"{1}\"", kName, path));
            continue;
        }
        button->onClick().AddListener([ref = engine::Ref<WinInRowUIPanel>(this)] {
            if (!ref) return;
            AudioMgr::Instance().PlaySound("Audios/Sound/btn");
            ref->OnCloseClick();
        });
    }
}

// Argument 0 asks for the climb and argument 1 is the callback run after closing. Draw must come
// before DoShow: it puts the bar at the previous step and may clear m_bWithProgress, which the
// callback reads.
void WinInRowUIPanel::OnPanelStart(engine::Transform*) {
    m_bWithProgress = TransformUIHelper::GetArg<bool>(&args(), 0, false);
    m_onCallBack = TransformUIHelper::GetArg<std::function<void()>>(&args(), 1, nullptr);
    Draw();
    DoShow(m_Frame.get(), [ref = engine::Ref<WinInRowUIPanel>(this)] {
        if (ref && ref->m_bWithProgress) ref->Climb();
    });
}

// A missing record counts as step 0. The clamp keeps the result a valid index into the four-entry
// tables.
int32_t WinInRowUIPanel::Step() const {
    const int32_t raw = PlayerDataHub::m_WinInRowData ? PlayerDataHub::m_WinInRowData->m_nWinInRowProgress : 0;
    const int32_t step = std::clamp(raw, 0, 3);
    if (step != raw) engine::Log::Warning(engine::Format("{0}: streak step {1} read as {2}", kName, raw, step));
    return step;
}

void WinInRowUIPanel::Draw() {
    const auto& model = PlayerDataHub::m_WinInRowModel;
    for (int k = 1; k <= 3; ++k) {
        auto it = m_mapRewardArea.find(k);
        engine::Transform* area = it != m_mapRewardArea.end() ? it->second.get() : nullptr;
        // An area without a matching reward entry keeps its places as they were.
        if (!area || !model || static_cast<size_t>(k - 1) >= model->RewardList.size()) continue;
        const std::string& entry = model->RewardList[static_cast<size_t>(k - 1)];
        const std::vector<std::string> ids = entry.empty() ? std::vector<std::string>{} : engine::Split(entry, ',');
        // Places past the step's ids stay empty.
        for (int i = static_cast<int>(ids.size()) + 1;; ++i) {
            engine::Transform* spare = area->Find(engine::Format("Reward{0}", i));
            if (!spare) break;
            spare->gameObject()->SetActive(false);
        }
        int i = 1;
        for (const std::string& id : ids) {
            // The number advances for an unknown id too, so later ids keep their own places. Ids
            // beyond the last place are dropped.
            engine::Transform* reward = area->Find(engine::Format("Reward{0}", i++));
            if (!reward) break;
            engine::Image* image = ImageAt(reward->Find("Image"));
            const bool known = ItemIconAtlas::GetItemSprite(id) != nullptr;
            if (!known)
                engine::WarnOnce(std::string(kName) + id,
                                 engine::Format("{0}: no icon for item \"{1}\"; hidden", kName, id));
            reward->gameObject()->SetActive(known);
            if (image && known) image->SetSprite(ItemIconAtlas::GetItemSpritePath(id));
        }
    }
    const int32_t step = Step();
    // With a climb due, the panel starts one step back: at step 2, p is 1, giving arrow y 73, fill
    // 0.32 and the first area reached. Climb then moves to 218 and 0.65.
    const int32_t p = m_bWithProgress ? std::max(0, step - 1) : step;
    if (m_bWithProgress && step < 1) {
        engine::Log::Warning(engine::Format("{0}: opened with progress at step 0; nothing climbs", kName));
        m_bWithProgress = false;
    }
    if (m_Arrow) m_Arrow->SetAnchoredPosition({m_fArrOrigalX, m_arrArrowPosYList[static_cast<size_t>(p)]});
    if (m_ImgProgress) m_ImgProgress->SetFillAmount(m_arrProList[static_cast<size_t>(p)]);
    for (int k = 1; k <= 3; ++k) ShowArea(k, p >= k);
    // Stays false until Climb arrives, so the buttons do nothing in the meantime. The flag reset
    // above matters here: without it, step 0 would wait for a climb that isn't there.
    m_bCanClose = !m_bWithProgress;
}

void WinInRowUIPanel::ShowArea(int step, bool reached) {
    auto it = m_mapRewardArea.find(step);
    if (engine::Image* image = it != m_mapRewardArea.end() ? ImageAt(it->second.get()) : nullptr)
        image->SetSprite(reached ? szOk : szUnOk);
}

// Bar and arrow share one duration and linear easing, so they arrive together. The new area
// changes its look on arrival, not at the start.
void WinInRowUIPanel::Climb() {
    const int32_t s = Step();
    if (s < 1) {
        m_bCanClose = true;
        return;
    }
    m_bCanClose = false;
    const float d = ClimbSeconds(s);
    const auto from = static_cast<size_t>(s - 1), to = static_cast<size_t>(s);
    if (m_ImgProgress) {
        m_ImgProgress->SetFillAmount(m_arrProList[from]);
        engine::DOFillAmount(m_ImgProgress.get(), m_arrProList[to], d).SetEase(engine::Ease::Linear);
    }
    engine::Ref<WinInRowUIPanel> self(this);
    auto arrive = [self, s] {
        if (!self) return;
        self->ShowArea(s, true);
        self->m_bCanClose = true;
    };
    // Without an arrow there is no tween to report completion, so arrival runs at once; otherwise
    // the panel would stay locked.
    if (!m_Arrow) {
        arrive();
        return;
    }
    m_Arrow->SetAnchoredPosition({m_fArrOrigalX, m_arrArrowPosYList[from]});
    engine::DOAnchorPosY(m_Arrow.get(), m_arrArrowPosYList[to], d).SetEase(engine::Ease::Linear).OnComplete(arrive);
}

// m_bClosing stops a second click during the hide from closing again.
void WinInRowUIPanel::OnCloseClick() {
    if (!m_bCanClose || m_bClosing) return;
    m_bClosing = true;
    DoHide(m_Frame.get(), [self = engine::Ref<WinInRowUIPanel>(this)] {
        if (!self) return;
        // The callback is moved to a local before ClosePanel, so running it afterwards doesn't
        // depend on the panel's members.
        std::function<void()> then = std::move(self->m_onCallBack);
        self->m_onCallBack = nullptr;
        self->ClosePanel();
        if (then) then();
    });
}

}  // namespace game
