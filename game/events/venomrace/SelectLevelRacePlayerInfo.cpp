/*
 * Fills one ranking row from a RaceRankEntry. SetWeeklyRaceData and SetData are the two entry
 * points: both bind the parts through Collect on first use, choose the rank image with ShowRank
 * and leave the shared parts to SetRow. They differ in how they treat high ranks and in the form
 * of the score.
 */
#include "game/events/venomrace/SelectLevelRacePlayerInfo.h"

#include "engine/core/Format.h"
#include "game/framework/LogTools.h"
#include "game/framework/UserPrefsData.h"
#include "game/framework/ui/UIMaterialHelper.h"

namespace game {

void SelectLevelRacePlayerInfo::Collect() {
    if (m_collected) return;
    m_collected = true;
    AutoBindingUI();
    if (Img_rankings.empty())
        if (engine::Transform* ranks = transform()->Find("Rankings"))
            for (engine::Transform* r : ranks->children())
                Img_rankings.emplace_back(r->gameObject()->GetComponent<engine::Image>());
    auto find = [this](const char* path) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    if (engine::GameObject* g = find("ImgBgOther")) ImgBgOther = g->GetComponent<engine::Image>();
    if (engine::GameObject* g = find("ImgBgMy")) ImgBgMy = g->GetComponent<engine::Image>();
    if (engine::GameObject* g = find("Txt_Score")) Txt_Score = g->GetComponent<engine::Text>();
    if (engine::GameObject* g = find("Txt_Username")) Txt_Username = g->GetComponent<engine::Text>();
    if (engine::GameObject* g = find("HeadFrame")) headFrame = g->GetComponent<HeadFrame>();
}

// Turns on one image and all others off; an index past the end hides them all.
void SelectLevelRacePlayerInfo::ShowRank(size_t index) {
    for (size_t i = 0; i < Img_rankings.size(); ++i)
        if (engine::Image* img = Img_rankings[i].get()) img->gameObject()->SetActive(i == index);
}

void SelectLevelRacePlayerInfo::SetRow(const RaceRankEntry& entry) {
    if (HeadFrame* f = headFrame.get()) f->SetHeadFrame(entry.headId, entry.photoFrameId);
    // An entry without a user id does not count as the player's own, even if the local id is empty
    // too.
    const bool mine = !entry.userId.empty() && entry.userId == UserPrefsData::Instance().GetUserId();
    if (ImgBgMy) ImgBgMy->gameObject()->SetActive(mine);
    if (ImgBgOther) ImgBgOther->gameObject()->SetActive(!mine);
    if (Txt_Username) Txt_Username->SetText(entry.nickName);
    // Both styles are set explicitly, so a row filled again does not keep the previous player's
    // name style.
    if (entry.passVip == 1) UIMaterialHelper::SetVipNameStyle(Txt_Username.get());
    else UIMaterialHelper::SetPlainNameStyle(Txt_Username.get());
}

void SelectLevelRacePlayerInfo::SetWeeklyRaceData(int32_t rankIndex, const RaceRankEntry& entry) {
    Collect();
    if (ImgBgMy) ImgBgMy->gameObject()->SetActive(false);
    if (ImgBgOther) ImgBgOther->gameObject()->SetActive(false);
    // Ranks past the fifth share the fifth image and write their number on it: index 7 shows "8".
    // The sum is made in 64 bits so that the largest index cannot overflow. A negative index
    // leaves the rank images as they were.
    if (rankIndex > 4) {
        ShowRank(4);
        if (Img_rankings.size() > 4 && Img_rankings[4])
            if (engine::Transform* t = Img_rankings[4]->transform()->Find("ranking titel"))
                if (auto* text = t->gameObject()->GetComponent<engine::Text>())
                    text->SetText(engine::ToText(static_cast<int64_t>(rankIndex) + 1));
    } else if (rankIndex >= 0) {
        ShowRank(static_cast<size_t>(rankIndex));
    }
    SetRow(entry);
    if (Txt_Score) Txt_Score->SetText(engine::ToText(entry.progress));
}

void SelectLevelRacePlayerInfo::SetData(int32_t rankIndex, const RaceRankEntry& entry, int32_t type) {
    Collect();
    // Here an index without its own image is refused: with five images, index 5 is logged and the
    // row stays unchanged. type serves only the log.
    if (rankIndex < 0 || static_cast<size_t>(rankIndex) >= Img_rankings.size()) {
        LogTools::LogError(engine::Format("type: {0}", type));
        LogTools::LogError(engine::Format("rankingIndex: {0}", rankIndex));
        return;
    }
    ShowRank(static_cast<size_t>(rankIndex));
    SetRow(entry);
    if (Txt_Score) Txt_Score->SetText(engine::Format("{0}/{1}", entry.progress, entry.maxProgress));
}

}  // namespace game
