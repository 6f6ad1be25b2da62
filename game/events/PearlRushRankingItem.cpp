/*
 * Fills one ranking row with place, name, score, avatar and reward box, for the scrolling list as
 * well as the pinned row of the player. The same row serves many entries in turn, so SetData
 * switches parts off as well as on and clears the kept reward. The box belongs to the place and
 * not to the entry: its award comes from the event's config by rank, and a press previews the text
 * held in m_reward at that moment.
 */
#include "game/events/PearlRushRankingItem.h"

#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Outline.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/PearlRushManager.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/UILayers.h"
#include "game/framework/UserPrefsData.h"
#include "game/framework/ui/UIMaterialHelper.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/ui/UIHelper.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

namespace {

void SetOutline(engine::Text* text, engine::Color color) {
    if (!text) return;
    if (auto* outline = text->gameObject()->GetComponent<engine::Outline>()) outline->SetEffectColor(color);
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// A head id with no icon shows head 0. Lookups are kept: rows refill as they scroll.
const std::string& KnownHeadId(const std::string& headId) {
    // Keyed by the id as received, so the asset check and the warning happen once for each
    // distinct id. If "12" has no icon, "12" is stored with "0"; text that is not a number also
    // ends up as 0. The returned reference stays valid as the map grows, because an unordered_map
    // does not move its elements.
    static std::unordered_map<std::string, std::string> known;
    if (auto it = known.find(headId); it != known.end()) return it->second;
    const int32_t id = FormatUtils::ParseIntOr(headId, 0);
    std::string shown = std::to_string(id);
    if (!engine::Resources::Exists<engine::Sprite>(PlayerDataHub::GetHeadIconPath(id))) {
        engine::Log::Warning("PearlRushRankingItem: unknown head id \"" + headId + "\"; head 0 is shown");
        shown = "0";
    }
    return known.emplace(headId, std::move(shown)).first->second;
}

}  // namespace

void PearlRushRankingItem::BindFields(modules::UIBinder& b) {
    ItemBase::BindFields(b);
    UI_BIND(b, Img_RankingBg);
    UI_BIND(b, Text_Ranking);
    UI_BIND(b, Img_Bg_Other);
    UI_BIND(b, Img_Bg_My);
    UI_BIND(b, Text_Score);
    UI_BIND(b, Img_Box);
    UI_BIND(b, Text_UserName);
    if (!headFrame) {
        if (engine::Transform* t = transform()->Find("HeadFrame"))
            headFrame = t->gameObject()->GetComponent<HeadFrame>();
    }
    // A row bound while inactive (the pinned row) has not woken its avatar yet.
    if (headFrame) headFrame->Awake();
}

void PearlRushRankingItem::SetData(const RaceRankEntry* entry, int32_t rank) {
    // The pinned row is filled while it is inactive, so the fields are bound here before use.
    AutoBindingUI();
    if (!entry) return;
    // Decided by user id alone, which is why the panel alters repeated ids of the player before it
    // fills a row.
    const bool isMe = entry->userId == UserPrefsData::Instance().GetUserId();
    SetActive(Img_Bg_My.get(), isMe);
    SetActive(Img_Bg_Other.get(), !isMe);
    if (Text_UserName) {
        Text_UserName->SetText(entry->nickName);
        if (entry->passVip == 1) UIMaterialHelper::SetVipNameStyle(Text_UserName.get());
        else UIMaterialHelper::SetPlainNameStyle(Text_UserName.get(), isMe ? colorMy : colorOther);
    }
    const engine::Color outline = isMe ? colorOutlineMy : colorOutlineOther;
    // The first three places show a picture instead of a number: rank 3 takes RankingSprites[2].
    if (rank >= 1 && rank <= 3) {
        if (Img_RankingBg) {
            Img_RankingBg->gameObject()->SetActive(true);
            if (static_cast<size_t>(rank - 1) < RankingSprites.size()) {
                Img_RankingBg->SetSprite(RankingSprites[static_cast<size_t>(rank - 1)]);
                Img_RankingBg->SetNativeSize();
            }
        }
        // Emptied because a reused row may still carry the number of its previous place.
        if (Text_Ranking) Text_Ranking->SetText("");
    } else {
        SetActive(Img_RankingBg.get(), false);
        if (Text_Ranking) {
            Text_Ranking->SetText(std::to_string(rank));
            SetOutline(Text_Ranking.get(), outline);
        }
    }
    if (Text_Score) {
        Text_Score->SetText(std::to_string(entry->progress));
        SetOutline(Text_Score.get(), outline);
    }
    if (headFrame) headFrame->SetHeadFrame(KnownHeadId(entry->headId), entry->photoFrameId);

    // Reset before the early return below, so a place without an award keeps neither the box nor
    // the reward of the row's previous entry.
    m_reward.clear();
    SetActive(Img_Box.get(), false);
    const auto& awards = PearlRushManager::Instance().Config().awards;
    // Awards are stored from index 0 and ranks count from 1. Rank 0 or a rank beyond the list has
    // no award; with 10 awards, rank 10 reads index 9 and rank 11 gets none.
    const std::string* reward =
        rank >= 1 && static_cast<size_t>(rank) <= awards.size() ? &awards[static_cast<size_t>(rank - 1)] : nullptr;
    if (!reward || reward->empty() || !Img_Box) return;
    Img_Box->gameObject()->SetActive(true);
    if (!BoxSprites.empty()) {
        // Ranks past 3 share the last sprite. With four sprites, rank 2 uses index 1 and rank 9
        // index 3; with only two, rank 3 is brought down from index 2 to 1.
        const size_t i = rank <= 3 ? static_cast<size_t>(rank - 1) : BoxSprites.size() - 1;
        Img_Box->SetSprite(BoxSprites[std::min(i, BoxSprites.size() - 1)]);
    }
    m_reward = *reward;
    // The handler stays on the box while the row is refilled, so it is set only once per row.
    if (!m_boxBound) {
        m_boxBound = true;
        // The row is refilled as it recycles: the press reads the reward of the moment.
        modules::UIEventListener::Get(Img_Box->gameObject())->onClick = [this](engine::GameObject*) {
            ShowRewardPreview(m_reward);
        };
    }
}

void PearlRushRankingItem::ShowRewardPreview(const std::string& rewardText) {
    if (!Img_Box || rewardText.empty()) return;
    UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), Img_Box->gameObject(), rewardText, 0);
}

void PearlRushRankingItem::Serialize(engine::PropertyVisitor& v) {
    ItemBase::Serialize(v);
    // The order in both sprite lists matters: entry 0 belongs to rank 1, and the last of
    // BoxSprites also serves the ranks past 3.
    v.Field("RankingSprites", RankingSprites);
    v.Field("BoxSprites", BoxSprites);
    v.Field("colorMy", colorMy);
    v.Field("colorOther", colorOther);
    v.Field("colorOutlineMy", colorOutlineMy);
    v.Field("colorOutlineOther", colorOutlineOther);
}

}  // namespace game
