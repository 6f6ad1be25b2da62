#pragma once

#include <string>

#include "engine/core/Format.h"

namespace game {

// A problem found in a level file, with the tile it concerns (row and column
// count from 0 at the top left; -1 when the problem is not about one row or tile).
struct LevelIssue {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    int row = -1;
    int column = -1;
    std::string message;

    // "row 3, column 5: unknown ball type 555", "row 3: ...", or the message alone.
    std::string ToString() const {
        if (row >= 0 && column >= 0) return engine::Format("row {0}, column {1}: {2}", row, column, message);
        if (row >= 0) return engine::Format("row {0}: {1}", row, message);
        return message;
    }
};

}  // namespace game
