#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A list of issues that keeps the first kMaxListed and counts the rest: a file
// with millions of faults costs no more than its size. The rest ends the list
// as one issue, an error when any error was among them.
class LevelIssueList {
public:
    static constexpr int kMaxListed = 200;

    explicit LevelIssueList(std::vector<LevelIssue>& out) : m_out(out) {}
    ~LevelIssueList() {
        if (m_restErrors + m_restWarnings == 0) return;
        m_out.push_back(
            {m_restErrors > 0 ? LevelIssue::Severity::Error : LevelIssue::Severity::Warning, -1, -1,
             engine::Format("{0} more problems not listed ({1} errors)", m_restErrors + m_restWarnings, m_restErrors)});
    }
    LevelIssueList(const LevelIssueList&) = delete;
    LevelIssueList& operator=(const LevelIssueList&) = delete;

    void Add(LevelIssue issue) {
        if (m_listed < kMaxListed) {
            ++m_listed;
            m_out.push_back(std::move(issue));
        } else if (issue.severity == LevelIssue::Severity::Error) {
            ++m_restErrors;
        } else {
            ++m_restWarnings;
        }
    }

private:
    std::vector<LevelIssue>& m_out;
    int m_listed = 0;
    int64_t m_restErrors = 0;
    int64_t m_restWarnings = 0;
};

}  // namespace game
