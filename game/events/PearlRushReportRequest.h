#pragma once
// Body of the pearl-rush report ("/v2/activity/uploadData"); members in the
// server's order. Members the game does not set go out as their zero value.

#include <cstdint>
#include <string>

namespace game {

struct PearlRushReportRequest {
    int64_t activityId = 0;
    std::string activityName;
    int64_t endTime = 0;
    int64_t groupId = 0;
    std::string headId;
    std::string level;
    std::string nickName;
    int32_t passVip = 0;
    int32_t stage = 1;
    int32_t stageId = 0;
    int64_t startTime = 0;
    std::string userId;
    std::string photoFrameId;
    int64_t progress = 0;  // the score
    int32_t stageNum = 0;
    int32_t groupNum = 50;
    int32_t winNum = 1;
    bool flag = false;  // a score gain is reported (false: only the ranking is asked for)
    int64_t seq = 0;

    template <class V> void Fields(V& v) {
        v("activityId", activityId);
        v("activityName", activityName);
        v("endTime", endTime);
        v("groupId", groupId);
        v("headId", headId);
        v("level", level);
        v("nickName", nickName);
        v("passVip", passVip);
        v("stage", stage);
        v("stageId", stageId);
        v("startTime", startTime);
        v("userId", userId);
        v("photoFrameId", photoFrameId);
        v("progress", progress);
        v("stageNum", stageNum);
        v("groupNum", groupNum);
        v("winNum", winNum);
        v("flag", flag);
        v("seq", seq);
    }
};

}  // namespace game
