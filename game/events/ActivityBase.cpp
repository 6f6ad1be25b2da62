/*
 * Decides whether an activity is open from its time limits and its level range, given as text such
 * as "10-20". The open checks combine IsWithinBoundsAt with IsLevelInRange, and sign-up adds its
 * own deadline. Times are compared with the server's clock in seconds, and a limit of 0 means
 * there is none. An empty or malformed range admits nobody.
 */
#include "game/events/ActivityBase.h"

#include <charconv>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/LogTools.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/HotUpdateHost.h"

namespace game {

namespace {

constexpr size_t kMaxLoggedRanges = 64;

// The number must fill the whole text: "12" gives 12, while "12a" and " 12" give nothing.
std::optional<int32_t> ParseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

// Each malformed range once per run (a bounded number of them).
void LogMalformedOnce(const std::string& text) {
    static std::mutex mu;
    static std::set<std::string> seen;
    std::lock_guard lk(mu);
    if (seen.size() >= kMaxLoggedRanges || !seen.insert(text).second) return;
    engine::Log::Warning("ActivityBase: openLevel \"" + text + "\" is not two whole numbers joined by \"-\"; " +
                         "nobody is admitted");
}

// Level 0 means the caller gave none, so the highest passed level is used.
int32_t PlayerLevel(int32_t level) { return level != 0 ? level : PlayerDataHub::GetMaxPassedLevel(); }

}  // namespace

// Splits at the first dash, so a negative lower bound leaves the left part empty and fails.
std::optional<std::pair<int32_t, int32_t>> ActivityBase::ParseOpenLevel(const std::string& text) {
    const std::string_view s(text);
    const size_t dash = s.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto a = ParseDecimal(s.substr(0, dash));
    const auto b = ParseDecimal(s.substr(dash + 1));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// The lower bound is excluded and the upper one included: "10-20" admits 11 to 20.
bool ActivityBase::IsLevelInRange(int32_t level) const {
    if (openLevel.empty()) return false;
    const auto range = ParseOpenLevel(openLevel);
    if (!range) {
        LogMalformedOnce(openLevel);
        return false;
    }
    // In 64 bits: a + 1 must not wrap for a = INT32_MAX.
    return static_cast<int64_t>(range->first) + 1 <= level && level <= range->second;
}

// Gives the bound as written, so 10 for "10-20" although 10 itself is not admitted. Text without a
// dash is read whole, and unreadable text gives 0.
int32_t ActivityBase::GetOpenLevelMin() const {
    const std::string_view s(openLevel);
    return ParseDecimal(s.substr(0, s.find('-'))).value_or(0);
}

// Both ends belong to the window.
bool ActivityBase::IsWithinBoundsAt(int64_t now) const {
    if (startTime != 0 && now < startTime) return false;
    return endTime == 0 || now <= endTime;
}

bool ActivityBase::IsInTimeWindow() const { return IsWithinBoundsAt(TimeFormatUtil::GetServerNowSeconds()); }

bool ActivityBase::IsOpen(int32_t level) const {
    if (openLevel.empty()) return false;
    return IsWithinBoundsAt(TimeFormatUtil::GetServerNowSeconds()) && IsLevelInRange(PlayerLevel(level));
}

bool ActivityBase::IsOpenForSignUp(int32_t level) const {
    if (openLevel.empty()) return false;
    // Read once, so both time checks judge the same moment. The deadline second itself is already
    // too late, unlike endTime, which still counts as open.
    const int64_t now = TimeFormatUtil::GetServerNowSeconds();
    if (!IsWithinBoundsAt(now) || (forbiddenTime != 0 && now >= forbiddenTime)) return false;
    return IsLevelInRange(PlayerLevel(level));
}

bool ActivityBase::IsBeforeSignUpDeadline() const {
    if (forbiddenTime == 0) return true;
    if (TimeFormatUtil::GetServerNowSeconds() >= forbiddenTime) {
        LogTools::Log(kSignUpTimeExceeded);
        return false;
    }
    return true;
}

std::string ActivityBase::GetResourceBaseUrl() { return HotUpdateHost::ResourceBaseUrl(); }

}  // namespace game
