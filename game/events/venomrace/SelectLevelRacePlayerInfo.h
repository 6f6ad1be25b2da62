#pragma once
// A ranking row of a server-side race (RaceRankEntry): the rank image (the
// fifth with the rank's number for every rank below 5), the avatar, the name
// in its style, the score and the player's own background.

#include <cstdint>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/RaceGroupResponse.h"
#include "game/framework/ui/modules/ItemBase.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

class SelectLevelRacePlayerInfo : public modules::ItemBase {
    ENGINE_COMPONENT(SelectLevelRacePlayerInfo)
public:
    SelectLevelRacePlayerInfo() = default;
    SelectLevelRacePlayerInfo(const SelectLevelRacePlayerInfo& o) : ItemBase(o) {}

    std::vector<engine::Ref<engine::Image>> Img_rankings;
    engine::Ref<engine::Image> ImgBgOther, ImgBgMy;
    engine::Ref<engine::Text> Txt_Score, Txt_Username;
    engine::Ref<HeadFrame> headFrame;

    void SetWeeklyRaceData(int32_t rankIndex, const RaceRankEntry& entry);
    void SetData(int32_t rankIndex, const RaceRankEntry& entry, int32_t type);

private:
    void Collect();
    void SetRow(const RaceRankEntry& entry);
    void ShowRank(size_t index);
    bool m_collected = false;
};

}  // namespace game
