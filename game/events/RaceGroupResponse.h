#pragma once
// The server's group records of the grouped events: a sign-up reply
// (RaceGroupResponse), a group ranking (RaceGroupList, also the report reply)
// and its rows. Read by member name; other members are ignored.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One row of a group ranking.
struct RaceRankEntry {
    int32_t index = 0;
    std::string userId;
    std::string nickName;
    std::string headId;
    std::string photoFrameId;
    int32_t passVip = 0;
    int32_t rank = 0;
    int32_t progress = 0;  // the score
    int32_t maxProgress = 0;

    template <class V> void Fields(V& v) {
        v("index", index);
        v("userId", userId);
        v("nickName", nickName);
        v("headId", headId);
        v("photoFrameId", photoFrameId);
        v("passVip", passVip);
        v("rank", rank);
        v("progress", progress);
        v("maxProgress", maxProgress);
    }
};

struct RaceGroupList {
    int64_t groupId = 0;
    std::vector<RaceRankEntry> rankList;  // in ranking order: the first is rank 1
    int32_t stage = 0;
    bool complete = false;
    std::string userIds;

    template <class V> void Fields(V& v) {
        v("groupId", groupId);
        v("rankList", rankList);
        v("stage", stage);
        v("complete", complete);
        v("userIds", userIds);
    }
};

struct RaceGroupInfo {
    std::string level;
    int32_t seq = 0;
    int64_t groupId = 0;

    template <class V> void Fields(V& v) {
        v("level", level);
        v("seq", seq);
        v("groupId", groupId);
    }
};

struct RaceGroupResponse {
    RaceGroupList list;
    RaceGroupInfo group;

    template <class V> void Fields(V& v) {
        v("list", list);
        v("group", group);
    }
};

}  // namespace game
