/*
 * Shows the time left until an end second, in two independent ways. CountDown1 runs its own
 * repeating timer: each tick formats the remaining time, and the text "End" stops the timer and
 * fires the callback. modules::CountDown starts no timer; it recomputes when RefreshTime is called
 * and notes in isEnd whether the text was "End". Both recognise the end by that exact word, so a
 * formatter that returned another would leave them counting.
 */
#include "game/ui/widgets/CountDown.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/UIUtility.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/ui/UIHelper.h"

namespace game {

namespace {
// Takes channels from 0 to 255 and gives an opaque colour; 85 becomes 85 / 255, about 0.33.
engine::Color Rgb(int r, int g, int b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); }
}  // namespace

void CountDown1::Awake() {
    CountDownBg = GetComponent<engine::Image>();
    if (engine::Transform* label = transform()->Find("label time")) {
        LabelTimeLabel = label->gameObject()->GetComponent<engine::Text>();
        OutlineTimeText = label->gameObject()->GetComponent<engine::Outline>();
    }
    if (!LabelTimeLabel)
        engine::WarnOnce("CountDown1:" + engine::ObjectPath(gameObject()),
                         "CountDown1 " + engine::ObjectPath(gameObject()) + ": no text at \"label time\"");
}

void CountDown1::Start() {
    if (LabelTimeLabel) LabelTimeLabel->SetText(UIHelper::FormatRemainTime(EndSecond));
    // The end second from the asset is replaced by the next midnight, and the timer starts.
    // Without the flag Start begins no timer, and the label moves on only once UpdateSecond is
    // called.
    if (showTodayResidueTime) UpdateSecond(TimeFormatUtil::GetNextMidnightSeconds());
    RefreshTime();
}

void CountDown1::StopRefresh() { engine::Engine::Get().scheduler().Cancel(m_refresh); }

bool CountDown1::IsCounting() const { return engine::Engine::Get().scheduler().IsPending(m_refresh); }

void CountDown1::UpdateSecond(int64_t endSecond) {
    EndSecond = endSecond;
    StopRefresh();  // one refresh per label, whatever the number of calls
    m_refresh = InvokeRepeating([this] { RefreshTime(); }, 1, 1);
}

void CountDown1::RefreshTime() {
    engine::Text* label = LabelTimeLabel.get();
    // With no label there is nothing to refresh, so the timer is cancelled and the end callback is
    // not reached.
    if (!label) {
        StopRefresh();
        return;
    }
    const std::string text = UIHelper::FormatRemainTime(EndSecond);
    label->SetText(text);
    if (text != "End") return;
    // Stopped before the callback runs, so that a callback may call UpdateSecond for a new
    // countdown without having its timer cancelled afterwards.
    StopRefresh();
    if (CallBackEnd) CallBackEnd();
}

void CountDown1::SetEndCallBack(std::function<void()> callback) {
    // The first callback wins and later ones are dropped silently, so an item may register again
    // at each refresh. To replace it, assign CallBackEnd directly.
    if (!CallBackEnd) CallBackEnd = std::move(callback);
}

void CountDown1::SetCountDownState(CountDownState state) {
    const char* bg = nullptr;
    const char* term = nullptr;
    engine::Color outline;
    switch (state) {
        case CountDownState::eCountDownState_Locked:
            bg = szBg1, term = "EventItem4", outline = Rgb(139, 18, 161);
            break;
        case CountDownState::eCountDownState_Opened: bg = szBg1, outline = Rgb(139, 18, 161); break;
        case CountDownState::eCountDownState_Ended: bg = szBg2, term = "EventItem3", outline = Rgb(85, 83, 83); break;
        case CountDownState::eCountDownState_Finished:
            bg = szBg2, term = "PearlRush4", outline = Rgb(85, 83, 83);
            break;
        // An unlisted value changes nothing and leaves a running timer alone.
        default: return;
    }
    // The other three states put a fixed term in the label, which the next tick would overwrite.
    // Opened has no term and leaves the text to the timer, but does not start one: that takes
    // UpdateSecond.
    if (state != CountDownState::eCountDownState_Opened) StopRefresh();
    if (CountDownBg) CountDownBg->SetSprite(bg);
    if (term && LabelTimeLabel) LabelTimeLabel->SetText(engine::Localization::GetTranslation(term));
    if (OutlineTimeText) OutlineTimeText->SetEffectColor(outline);
}

void CountDown1::Serialize(engine::PropertyVisitor& v) {
    v.Field("EndSecond", EndSecond);
    v.Field("showTodayResidueTime", showTodayResidueTime);
}

void HeadFrame::Awake() {
    if (!img_head)
        if (engine::Transform* t = transform()->FindDeep("img_head"))
            img_head = t->gameObject()->GetComponent<engine::Image>();
    if (!img_frame)
        if (engine::Transform* t = transform()->FindDeep("img_frame"))
            img_frame = t->gameObject()->GetComponent<engine::Image>();
}

void HeadFrame::SetHeadFrame(const std::string& headId, const std::string& frameId) {
    if (img_head) img_head->SetSprite(PlayerDataHub::GetHeadIconPath(FormatUtils::ParseIntOr(headId, 0)));
    if (img_frame) img_frame->gameObject()->SetActive(false);
}

// Scaling by the frame time keeps the pace independent of the frame rate: at speed 200, a frame of
// 0.02 s turns it by 4 degrees.
void LoadingRotate::Update() { transform()->Rotate(speed * engine::Time::deltaTime()); }

namespace modules {

void CountDown::InitUI() {
    ItemBase::InitUI();
    if (engine::Transform* label = transform()->Find("label time")) {
        auto* text = label->gameObject()->GetComponent<engine::Text>();
        // Only the field chosen by Is_TMP_Text is filled. RefreshTime picks by the same flag, so
        // it must not change after InitUI.
        if (Is_TMP_Text) LabelTimeLabel_TMPText = text;
        else LabelTimeLabel_Text = text;
    }
    engine::Text* label = Is_TMP_Text ? LabelTimeLabel_TMPText.get() : LabelTimeLabel_Text.get();
    if (label) label->SetText(TimeFormatUtil::FormatCountdown(EndSecond));
    if (showTodayResidueTime) {
        EndSecond = TimeFormatUtil::GetNextMidnightSeconds();
        RefreshTime();
    }
}

void CountDown::UpdateSecond(int64_t endSecond) {
    EndSecond = endSecond;
    RefreshTime();
}

void CountDown::RefreshTime() {
    engine::Text* label = Is_TMP_Text ? LabelTimeLabel_TMPText.get() : LabelTimeLabel_Text.get();
    if (!label) return;
    const std::string text = TimeFormatUtil::FormatCountdown(TimeFormatUtil::GetServerNowSeconds(), EndSecond);
    label->SetText(text);
    // Recomputed at each refresh, so a later end second turns it back to false. Without a label
    // the early return leaves it as it was.
    isEnd = text == "End";
}

void CountDown::Serialize(engine::PropertyVisitor& v) {
    v.Field("EndSecond", EndSecond);
    v.Field("showTodayResidueTime", showTodayResidueTime);
    v.Field("Is_TMP_Text", Is_TMP_Text);
}

}  // namespace modules

}  // namespace game
