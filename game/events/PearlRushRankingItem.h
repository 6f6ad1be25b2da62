#pragma once
// One row of the pearl-rush ranking: medal or rank number, the player's or
// another's background, nickname in its style, score, avatar and the rank's
// reward box, whose press previews the reward.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/RaceGroupResponse.h"
#include "game/framework/ui/modules/ItemBase.h"

namespace game {

class HeadFrame;

class PearlRushRankingItem : public modules::ItemBase {
    ENGINE_COMPONENT(PearlRushRankingItem)
public:
    static constexpr engine::Color kColorMy{49 / 255.0f, 83 / 255.0f, 20 / 255.0f, 1};
    static constexpr engine::Color kColorOther{178 / 255.0f, 115 / 255.0f, 74 / 255.0f, 1};
    static constexpr engine::Color kOutlineMy{49 / 255.0f, 131 / 255.0f, 28 / 255.0f, 1};
    static constexpr engine::Color kOutlineOther{112 / 255.0f, 30 / 255.0f, 16 / 255.0f, 1};

    PearlRushRankingItem() = default;
    PearlRushRankingItem(const PearlRushRankingItem& o)
        : ItemBase(o),
          RankingSprites(o.RankingSprites),
          BoxSprites(o.BoxSprites),
          colorMy(o.colorMy),
          colorOther(o.colorOther),
          colorOutlineMy(o.colorOutlineMy),
          colorOutlineOther(o.colorOutlineOther) {}

    engine::Ref<engine::Image> Img_RankingBg;
    engine::Ref<engine::Text> Text_Ranking;
    engine::Ref<engine::Image> Img_Bg_Other, Img_Bg_My;
    engine::Ref<engine::Text> Text_Score;
    engine::Ref<engine::Image> Img_Box;
    engine::Ref<engine::Text> Text_UserName;
    std::vector<std::string> RankingSprites;  // medals of ranks 1, 2, 3
    std::vector<std::string> BoxSprites;      // boxes of ranks 1, 2, 3, then every lower rank
    engine::Ref<HeadFrame> headFrame;
    engine::Color colorMy = kColorMy, colorOther = kColorOther;
    engine::Color colorOutlineMy = kOutlineMy, colorOutlineOther = kOutlineOther;

    void InitUI() override {}
    // Fills the row with an entry (none: only binds) at a 1-based rank.
    void SetData(const RaceRankEntry* entry, int32_t rank);
    void ShowRewardPreview(const std::string& rewardText);

    // What the row shows now (for checks and the demo).
    const std::string& ShownReward() const { return m_reward; }

    void Serialize(engine::PropertyVisitor& v) override;

protected:
    void BindFields(modules::UIBinder& b) override;

private:
    std::string m_reward;
    bool m_boxBound = false;
};

}  // namespace game
