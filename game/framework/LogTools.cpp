/*
 * Builds the final text of tagged log lines and passes it to the engine log. Info and error lines
 * compute a fresh frame prefix and leave it in a shared, locked string; warnings read that string
 * instead of computing their own. A line is wrapped in colour markup only when its colour is not
 * practically zero.
 */
#include "game/framework/LogTools.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

namespace {
// The prefix is shared between lines; guarded in case a worker thread logs.
std::mutex& PrefixLock() {
    // Allocated once and never freed, so logging from static destructors still finds a live mutex.
    static std::mutex* m = new std::mutex();
    return *m;
}
std::string& Prefix() {
    static std::string* s = new std::string();
    return *s;
}

std::string BuildPrefix() {
    std::string prefix;
    if (LogTools::isShowFrameNumber) prefix = engine::Format("[{0}]", engine::Time::frameCount());
    std::lock_guard lk(PrefixLock());
    Prefix() = prefix;
    return prefix;
}

// Each part is followed by a blank, the last one too, so an empty part still adds one.
std::string JoinParts(const std::vector<LogTools::Part>& parts) {
    std::string out;
    for (const auto& p : parts) {
        out += p.text;
        out += ' ';
    }
    return out;
}

// Alpha counts: opaque black (0, 0, 0, 1) sums to 1 and gets markup, while the default all-zero
// colour does not.
bool HasColor(const LogTools::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f; }
}  // namespace

std::string LogTools::ToHex(const Color& c) {
    auto channel = [](float v) {
        if (!(v > 0)) return 0;  // also NaN
        if (v >= 1) return 255;
        // Rounds to nearest: LogYellow's green 0.92156863 gives 235 (EB) and its blue 0.015686275
        // gives 4 (04), so "FFEB04".
        return static_cast<int>(std::lround(v * 255.0f));
    };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return buf;
}

std::string LogTools::additionLogInfo() {
    std::lock_guard lk(PrefixLock());
    return Prefix();
}

void LogTools::WriteInfo(const Color& c, std::string_view tag, const std::vector<Part>& parts) {
    // Leaves before BuildPrefix, so a muted info line does not change the prefix that warnings
    // reuse.
    if (!isEnable) return;
    std::string prefix = BuildPrefix();
    std::string text = JoinParts(parts);
    if (HasColor(c))
        engine::Log::Info(engine::Format("<color=#{0}> {1} {2} {3}  </color>", ToHex(c), prefix, tag, text));
    else engine::Log::Info(engine::Format("{0} {1} {2} ", prefix, tag, text));
}

void LogTools::WriteError(const Color& c, std::string_view tag, const std::vector<Part>& parts) {
    std::string prefix = BuildPrefix();
    std::string text = JoinParts(parts);
    if (HasColor(c))
        engine::Log::Error(engine::Format("<color=#{0}> {1}  {2} {3}  </color>", ToHex(c), prefix, tag, text));
    else engine::Log::Error(engine::Format("{0} {1} {2} ", prefix, tag, text));
}

void LogTools::WriteWarning(std::string_view tag, const std::vector<Part>& parts) {
    engine::Log::Warning(engine::Format("{0} {1} {2} ", additionLogInfo(), tag, JoinParts(parts)));
}

void LogTools::ResetForTests() {
    isEnable = true;
    isShowFrameNumber = true;
    std::lock_guard lk(PrefixLock());
    Prefix().clear();
}

}  // namespace game
