/*
 * Converts level files between readable JSON and packed level text, checks them, and builds a
 * whole folder of them. The operations share one path: ReadLevel accepts either form and collects
 * issues, then Report turns those into messages and decides whether the level may be used. Fail
 * clears `ok` in the Result and adds an error line, while a warning only adds a line. Build takes
 * all its sources along that path first and touches the output folder only if `ok` still holds.
 */
#include "game/board/LevelPacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Format.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelValidator.h"
#include "game/framework/CompressedTextDecoder.h"

namespace game {

namespace fs = std::filesystem;
using engine::Format;

namespace {

// Level files are small; anything this large is not one.
constexpr std::uintmax_t kMaxFileSize = 64u * 1024u * 1024u;

// No helper sets `ok` back to true, so one error marks the whole run even when later steps
// succeed.
void Fail(LevelPacker::Result& r, const std::string& message) {
    r.ok = false;
    r.messages.push_back("error: " + message);
}

std::optional<std::string> ReadFile(const std::string& path, LevelPacker::Result& r) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        Fail(r, Format("{0}: cannot read: {1}", path, ec.message()));
        return std::nullopt;
    }
    // Checked before the file is opened, so an oversized one is refused without being loaded into
    // memory.
    if (size > kMaxFileSize) {
        Fail(r, Format("{0}: {1} bytes is too large for a level", path, static_cast<int64_t>(size)));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(r, Format("{0}: cannot open", path));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        Fail(r, Format("{0}: read failed", path));
        return std::nullopt;
    }
    return std::move(ss).str();
}

// Written beside the target and renamed over it, so a failed write never leaves half a file.
bool WriteFile(const std::string& path, const std::string& content, LevelPacker::Result& r) {
    fs::path target(path);
    fs::path temp = target;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename below; Windows can refuse to rename
        // a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << content;
        // Buffered bytes may fail only when they reach the disk, so flush before testing the
        // stream.
        out.flush();
        if (!out) {
            Fail(r, Format("{0}: cannot write", temp.string()));
            std::error_code ignore;
            fs::remove(temp, ignore);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        Fail(r, Format("{0}: cannot replace: {1}", path, ec.message()));
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Tells the two kinds apart without decoding: Base64 has no '{', so a text that starts with one,
// after blanks or a byte order mark, is taken as JSON.
bool LooksLikeJson(const std::string& text) {
    auto t = engine::Trim(text);
    if (t.size() >= 3 && static_cast<unsigned char>(t[0]) == 0xEF) t.remove_prefix(3);  // byte order mark
    return !t.empty() && t.front() == '{';
}

// Reads a file of either kind; reading problems go into `issues`.
std::optional<LevelInfo> ReadLevel(const std::string& path, std::vector<LevelIssue>& issues, LevelPacker::Result& r) {
    auto text = ReadFile(path, r);
    if (!text) return std::nullopt;
    std::string json;
    if (LooksLikeJson(*text)) {
        json = std::move(*text);
    } else {
        std::string error;
        auto decoded = CompressedTextDecoder::TryDecode(*text, &error);
        if (!decoded) {
            Fail(r, Format("{0}: not a level text: {1}", path, error));
            return std::nullopt;
        }
        json = std::move(*decoded);
    }
    auto level = LevelFile::ParseJson(json, path, &issues);
    if (!level) {
        // Without a level the callers return before Report, so the issues are turned into messages
        // here, all as errors whatever their severity. Clearing the list keeps them from being
        // reported twice.
        for (const auto& i : issues) Fail(r, Format("{0}: {1}", path, i.ToString()));
        issues.clear();
    }
    return level;
}

// Adds the issues to the result; true when none is an error.
bool Report(LevelPacker::Result& r, const std::string& path, const std::vector<LevelIssue>& issues) {
    bool clean = true;
    for (const auto& i : issues) {
        if (i.severity == LevelIssue::Severity::Error) {
            Fail(r, Format("{0}: {1}", path, i.ToString()));
            clean = false;
        } else {
            r.messages.push_back(Format("warning: {0}: {1}", path, i.ToString()));
        }
    }
    return clean;
}

// "42.json" gives 42; "0.json" and "level7.json" give nothing. The digit test also keeps signs and
// spaces away from ParseInt.
std::optional<int> LevelNumberOf(const fs::path& file) {
    std::string stem = file.stem().string();
    if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    auto n = engine::ParseInt(stem);
    if (!n || *n < 1) return std::nullopt;
    return n;
}

}  // namespace

LevelPacker::Result LevelPacker::Pack(const std::string& jsonPath, const std::string& textPath) {
    Result r;
    std::vector<LevelIssue> issues;
    auto level = ReadLevel(jsonPath, issues, r);
    if (!level) return r;
    // Only problems found while reading can stop the packing; the LevelValidator rules are applied
    // by Check and Build.
    if (!Report(r, jsonPath, issues)) return r;
    WriteFile(textPath, LevelFile::ToLevelText(*level), r);
    return r;
}

LevelPacker::Result LevelPacker::Unpack(const std::string& textPath, const std::string& jsonPath) {
    Result r;
    std::vector<LevelIssue> issues;
    auto level = ReadLevel(textPath, issues, r);
    if (!level) return r;
    if (!Report(r, textPath, issues)) return r;
    // Written from the parsed level rather than the decoded text, so keys the parser ignores do
    // not reach the JSON.
    WriteFile(jsonPath, LevelFile::ToJson(*level, true), r);
    return r;
}

LevelPacker::Result LevelPacker::Check(const std::string& path) {
    Result r;
    std::vector<LevelIssue> issues;
    auto level = ReadLevel(path, issues, r);
    if (!level) return r;
    // ParseJson repairs nothing, so the validator sees the level as the file has it. Its findings
    // join the reading issues and are reported in one pass.
    auto found = LevelValidator::Validate(*level);
    issues.insert(issues.end(), found.begin(), found.end());
    if (Report(r, path, issues)) r.messages.push_back(Format("{0}: ok", path));
    return r;
}

LevelPacker::Result LevelPacker::Build(const std::string& sourceDir, const std::string& outputDir) {
    Result r;
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) {
        Fail(r, Format("{0}: not a folder", sourceDir));
        return r;
    }
    // Keyed by level number, which exposes duplicates and makes the order of packing and messages
    // independent of the directory listing.
    std::map<int, fs::path> sources;
    for (const auto& entry : fs::directory_iterator(sourceDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        auto n = LevelNumberOf(entry.path());
        if (!n) {
            Fail(r, Format("{0}: level sources are named by their level number", entry.path().string()));
            continue;
        }
        auto [it, added] = sources.emplace(*n, entry.path());
        // On a duplicate, emplace keeps the first path, so the message can name both files. The
        // scan goes on, to report further problems in the same run.
        if (!added) Fail(r, Format("{0} and {1} are both level {2}", it->second.string(), entry.path().string(), *n));
    }
    if (ec) Fail(r, Format("{0}: cannot list: {1}", sourceDir, ec.message()));

    std::map<int, std::string> packed;
    for (const auto& [n, path] : sources) {
        std::vector<LevelIssue> issues;
        auto level = ReadLevel(path.string(), issues, r);
        if (!level) continue;
        auto found = LevelValidator::Validate(*level);
        issues.insert(issues.end(), found.begin(), found.end());
        // Only a warning: 12.json holding LevelNumber 7 still becomes 12.txt, and
        // LevelManager::SetLevel overwrites the number on loading.
        if (level->LevelNumber != n) {
            issues.push_back(
                {LevelIssue::Severity::Warning, -1, -1,
                 Format("LevelNumber {0} differs from the file name; the game numbers it {1}", level->LevelNumber, n)});
        }
        if (Report(r, path.string(), issues)) packed[n] = LevelFile::ToLevelText(*level);
    }
    // The loops above gather the errors of all sources before giving up here. Nothing has been
    // written yet, so a failed build leaves the earlier output as it was.
    if (!r.ok) return r;

    fs::create_directories(outputDir, ec);
    if (ec) {
        Fail(r, Format("{0}: cannot create: {1}", outputDir, ec.message()));
        return r;
    }
    for (const auto& [n, text] : packed) {
        // A failed write ends the build at once: texts already replaced stay, and the removal
        // below does not run.
        if (!WriteFile((fs::path(outputDir) / (std::to_string(n) + ".txt")).string(), text, r)) return r;
    }
    // Texts of removed sources would otherwise still be loaded by the game.
    for (const auto& entry : fs::directory_iterator(outputDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        auto n = LevelNumberOf(entry.path());
        // With levels 1 and 2 packed, 3.txt is removed, while notes.txt stays because its name is
        // no level number.
        if (n && !packed.count(*n)) {
            std::error_code rm;
            fs::remove(entry.path(), rm);
            r.messages.push_back(Format("removed {0}: its source is gone", entry.path().string()));
        }
    }
    r.messages.push_back(Format("packed {0} levels into {1}", static_cast<int64_t>(packed.size()), outputDir));
    return r;
}

}  // namespace game
