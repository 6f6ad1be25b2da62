/*
 * Gathers ad event-name strings as compile-time constants; a constant's identifier can differ from
 * its text, as with REWARD_AD_SUCCEED, which holds "reward_ad".
 */
#pragma once

namespace game {

struct AdEventNames {
    static constexpr const char* WATCH_VIDEO = "watch_video";
    static constexpr const char* PLAY_VIDEO_PLATFORM = "play_video_platform";
    static constexpr const char* PLAY_INTERSTITIAL_PLATFORM = "play_interstitial_platform";
    static constexpr const char* Error_Advenue = "error_advenue";
    static constexpr const char* GAME_OPEN = "game_open";
    static constexpr const char* REWARD_AD_SUCCEED = "reward_ad";
};

}  // namespace game
