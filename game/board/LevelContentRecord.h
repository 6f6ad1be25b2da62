#pragma once

#include <cstdint>
#include <string>

namespace game {

// One server-delivered level, also kept as a local file.
struct LevelContentRecord {
    int32_t levelType = 0;
    std::string id = "0";
    int32_t version = 0;
    std::string content;      // a level text (Base64 of gzip of JSON)
    std::string gameVersion;  // highest app version code using it; empty: the code at which it arrived
};

}  // namespace game
