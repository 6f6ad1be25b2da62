/*
 * Takes a snapshot of the player's state from several managers and writes it as JSON members.
 * Create fills the record once, and WriteExtraMembers later writes the stored values, so changes
 * made in between are not sent.
 */
#include "game/data/PlayerProfileUpload.h"

#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/PropsDataManager.h"
#include "game/data/RewardStoreHooks.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/StageEventNames.h"

namespace game {

PlayerProfileUpload PlayerProfileUpload::Create() {
    PlayerProfileUpload r;
    r.action = StageEventNames::StartGame;
    r.nick_name = PlayerDataHub::GetPlayerNickName();
    r.stage_progress = LevelManager::Instance().currentLevel;
    // The coin hook may be unset, in which case the record reports 0 coins.
    const auto& count = RewardStoreHooks::Get().itemCount;
    r.coin = count ? count(88888) : 0;
    r.prop_data = PropsDataManager::Instance().PlayerPropsJson();
    r.remove_ads = PlayerDataHub::IsAdsRemoved() ? 1 : 0;
    r.video_count = PlayerDataHub::GetVideoAdsCount();
    r.inter_count = PlayerDataHub::GetInterstitialAdsCount();
    return r;
}

// Writes just the members this class declares; action and remove_ads come from the base record.
void PlayerProfileUpload::WriteExtraMembers(JsonWriter& w) const {
    WriteInt(w, "stage_progress", stage_progress);
    WriteText(w, "nick_name", nick_name);
    WriteInt(w, "all_star", all_star);
    WriteInt(w, "coin", coin);
    WriteText(w, "prop_data", prop_data);
    WriteInt(w, "video_count", video_count);
    WriteInt(w, "inter_count", inter_count);
}

}  // namespace game
