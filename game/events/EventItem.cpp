/*
 * Fills and updates one card of the events page. InitEventData sets the fixed texts, the picture
 * and the countdown, then schedules RefreshDeclineItem, which sets the progress and the button
 * from the challenge's state. The same refresh runs on the UpdateDeclineItem event, when the
 * countdown ends and after a paid restart. PlayerDataHub holds the state, so the card keeps only
 * its type and its bound parts.
 */
#include "game/events/EventItem.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tweens.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/decline/DeclineMainPanel.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ShopPopup.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

namespace {

constexpr const char* kName = "EventItem";

// A missing object or component is logged and gives an empty reference, which is why each use of a
// part below is checked first.
template <class T> engine::Ref<T> Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return engine::Ref<T>(c);
}

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void EventItem::Awake() {
    RecyclingListViewItem::Awake();
    Bind();
}

// Called from both Awake and InitEventData, so the parts are bound whichever runs first; the flag
// keeps the lookups and their warnings to a single pass.
void EventItem::Bind() {
    if (m_bBound) return;
    m_bBound = true;
    engine::Transform* root = transform();
    ImgBg = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
    CountDown = Part<CountDown1>(root, "CountDown");
    TextName = Part<engine::Text>(root, "TextName");
    TextLevel = Part<engine::Text>(root, "TextLevel");
    ButtonEnter = Part<ButtonEx>(root, "ButtonEnter");
    // The picture sits on the same object as the button, so the sprite can change without touching
    // the click handling.
    ImageEnter = Part<engine::Image>(root, "ButtonEnter");
    TextRechallenge = Part<engine::Text>(root, "ButtonEnter/TextRechallenge");
    Tran_ImageGold = engine::Ref<engine::Transform>(root->Find("ButtonEnter/ImageGold"));
    TextGoldNum = Part<engine::Text>(root, "ButtonEnter/TextGoldNum");
    TextPlay = Part<engine::Text>(root, "ButtonEnter/TextPlay");
    Tran_ImageLock = engine::Ref<engine::Transform>(root->Find("ButtonEnter/ImageLock"));
    TextLock = Part<engine::Text>(root, "ButtonEnter/TextLock");
}

void EventItem::Start() { SetDeclineItemListener(true); }

void EventItem::OnDestroy() {
    SetDeclineItemListener(false);
    m_delayedRefresh.Kill();
}

void EventItem::SetDeclineItemListener(bool add) {
    auto& bus = GameEventBus::Instance();
    // Built from the same object and method for adding and removing, so that the removal in
    // OnDestroy matches the listener added in Start.
    const auto handler = GameEventHandler::Bind(this, &EventItem::OnUpdateDeclineItem);
    if (add) bus.AddListener(DataEventNames::UpdateDeclineItem, handler);
    else bus.RemoveListener(DataEventNames::UpdateDeclineItem, handler);
}

void EventItem::OnUpdateDeclineItem(EventArgs&) { RefreshDeclineItem(); }

void EventItem::InitEventData(EventType type) {
    Bind();
    mEventType = type;
    // Type 1 gives the name "entercard1", which LoadEventSprite turns into
    // "Sprites/Atlas/Event/entercard1".
    if (ImgBg) ImgBg->SetSprite(LoadEventSprite(engine::Format("entercard{0}", static_cast<int32_t>(type))));
    const auto& model = PlayerDataHub::DeclineModel;
    // Without a loaded model the card shows a price and an opening level of 0.
    const int32_t price = model ? model->rechallangePrice : 0;
    const int32_t openLevel = model ? model->openLevel : 0;
    using engine::Localization;
    if (TextName) TextName->SetText(Localization::GetTranslation("Decline1"));
    if (TextRechallenge) TextRechallenge->SetText(Localization::GetTranslation("EventItem1"));
    if (TextGoldNum) TextGoldNum->SetText(std::to_string(price));
    if (TextPlay) TextPlay->SetText(Localization::GetTranslation("EnterLevelPreviewPanel5"));
    if (TextLock) TextLock->SetText(engine::Format(Localization::GetTranslation("EventItem2"), openLevel));
    if (CountDown) {
        CountDown->UpdateSecond(GetEndSecond());
        engine::Ref<EventItem> self(this);
        // This may run long after the call, so the reference is tested before the card is used.
        CountDown->SetEndCallBack([self] {
            if (self) self->RefreshDeclineItem();
        });
    }
    // The card can be initialised again while an earlier refresh is still waiting; stopping that
    // one leaves a single refresh pending, 1 s after the latest call.
    m_delayedRefresh.Kill();
    engine::Ref<EventItem> self(this);
    m_delayedRefresh = engine::Tweens::NewSequence().SetLink(this).AppendInterval(1.0f).AppendCallback([self] {
        if (self) self->RefreshDeclineItem();
    });
}

void EventItem::RefreshDeclineItem() {
    if (mEventType != EventType::eEventType_Decline) return;
    if (TextLevel)
        TextLevel->SetText(
            engine::Format("{0}/{1}  ", PlayerDataHub::GetDeclineData().m_nCurLevel, PlayerDataHub::DeclineMaxLevel) +
            engine::Localization::GetTranslation("LevelTitle1"));
    // Must come before _DeclineState is read, since the state is stored and would otherwise be the
    // one from the last update.
    PlayerDataHub::UpdateDeclineState();
    const DeclineState state = PlayerDataHub::_DeclineState;
    // A finished challenge gets only its progress text updated here; MainEventUIPanel leaves it
    // out when it next builds its list.
    if (state == DeclineState::Em_Finished) return;
    const bool locked = state == DeclineState::Em_Locked, ended = state == DeclineState::Em_Ended;
    if (CountDown)
        CountDown->SetCountDownState(locked  ? CountDownState::eCountDownState_Locked
                                     : ended ? CountDownState::eCountDownState_Ended
                                             : CountDownState::eCountDownState_Opened);
    // The button's parts follow three exclusive cases: time up shows the rechallenge text with its
    // price, running shows the play text, and locked shows the lock with the opening level.
    Show(TextRechallenge.get(), ended);
    Show(Tran_ImageGold.get(), ended);
    Show(TextGoldNum.get(), ended);
    Show(TextPlay.get(), !locked && !ended);
    Show(Tran_ImageLock.get(), locked);
    Show(TextLock.get(), locked);
    if (ImageEnter) ImageEnter->SetSprite(LoadEventSprite(locked ? "event_enterbtn2" : "event_enterbtn"));
    if (!ButtonEnter) return;
    // The refresh runs many times on one card; without this each pass would add another listener,
    // and one tap would open the map or charge the player repeatedly.
    ButtonEnter->onClick().RemoveAllListeners();
    ButtonEnter->SetEnabled(!locked);
    if (locked) return;
    engine::Ref<EventItem> self(this);
    if (ended)
        ButtonEnter->onClick().AddListener([self] {
            if (self) self->OnRechallengeClick();
        });
    else
        ButtonEnter->onClick().AddListener([self] {
            if (self) self->OnEnterClick();
        });
}

void EventItem::OnEnterClick() { DeclineMainPanel::Open(); }

void EventItem::OnRechallengeClick() {
    const int32_t price = PlayerDataHub::DeclineModel ? PlayerDataHub::DeclineModel->rechallangePrice : 0;
    // The price is taken by adding a negative amount, so a price of 50 adds -50. If that is
    // refused, the shop opens and the run is left as it was.
    if (!ItemManager::Instance().bAddItem(88888, -price, kRechallengeSource)) {
        OpenShopPopup(DeclineMainPanel::kOpenArg);
        return;
    }
    // The timer restarts only after payment. The refresh then works out the new state, and the
    // countdown gets the new end time last.
    PlayerDataHub::RestartDeclineTimer();
    RefreshDeclineItem();
    if (CountDown) CountDown->UpdateSecond(GetEndSecond());
}

// For any type other than the decline challenge the end is 0.
int64_t EventItem::GetEndSecond() const {
    return mEventType == EventType::eEventType_Decline ? PlayerDataHub::GetDeclineEndTime() : 0;
}

std::string EventItem::LoadEventSprite(const std::string& name) { return engine::Format(kSpriteFormat, name); }

}  // namespace game
