#pragma once
// A body of one text member, "data".

#include <string>

namespace game {

struct DataPayload {
    std::string data;

    template <class V> void Fields(V& v) { v("data", data); }
};

}  // namespace game
