#pragma once
// Body of the pearl-rush sign-up ("/v2/activity/group"); members in the
// server's order. Members the game does not set go out as their zero value.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct PearlRushSignUpRequest {
    static constexpr int64_t kGroupNum = 50;  // players in a group

    int64_t activityId = 0;
    std::string activityName;
    int64_t endTime = 0;
    int64_t forbiddenTime = 0;
    int64_t groupNum = kGroupNum;
    std::string mapping;  // the config's groupingConfig
    std::optional<int64_t> minStageId;
    std::optional<int64_t> stage = 1;
    int64_t stageId = 0;  // the highest level passed
    int64_t startTime = 0;
    int64_t winNum = 0;
    std::string userId;
    std::string photoFrameId;
    std::string nickName;
    std::string headId;
    int32_t passVip = 0;
    int64_t progress = 0;
    int32_t stageNum = 0;

    template <class V> void Fields(V& v) {
        v("activityId", activityId);
        v("activityName", activityName);
        v("endTime", endTime);
        v("forbiddenTime", forbiddenTime);
        v("groupNum", groupNum);
        v("mapping", mapping);
        v("minStageId", minStageId);
        v("stage", stage);
        v("stageId", stageId);
        v("startTime", startTime);
        v("winNum", winNum);
        v("userId", userId);
        v("photoFrameId", photoFrameId);
        v("nickName", nickName);
        v("headId", headId);
        v("passVip", passVip);
        v("progress", progress);
        v("stageNum", stageNum);
    }
};

}  // namespace game
