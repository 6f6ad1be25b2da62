#include "game/board/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/CompressedTextDecoder.h"

namespace game {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// A real level holds a few thousand values; this bounds what a hostile text can make us build.
constexpr std::size_t kMaxJsonValues = 200000;
// Keeps a badly broken file from flooding the log.
constexpr int kMaxLoggedProblems = 20;

class Reader {
public:
    Reader(std::string_view source, std::vector<LevelIssue>* issues) : m_source(source), m_issues(issues) {}
    ~Reader() {
        if (m_count > kMaxLoggedProblems) {
            engine::Log::Warningf("{0}: {1} more problems not shown", m_source, m_count - kMaxLoggedProblems);
        }
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void Problem(int row, int column, std::string message) {
        LevelIssue issue{LevelIssue::Severity::Error, row, column, std::move(message)};
        if (++m_count <= kMaxLoggedProblems) engine::Log::Warningf("{0}: {1}", m_source, issue.ToString());
        if (m_issues) m_issues->push_back(std::move(issue));
    }

    void WrongType(int row, int column, const char* key, const char* wanted, const json& v) {
        Problem(row, column, engine::Format("\"{0}\" should be {1}, found {2}; the default is kept", key, wanted, v.type_name()));
    }

    static std::optional<int32_t> AsInt(const json& v) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                auto u = v.get<uint64_t>();
                if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
                return static_cast<int32_t>(u);
            }
            auto i = v.get<int64_t>();
            if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
            return static_cast<int32_t>(i);
        }
        if (v.is_number_float()) {
            double d = v.get<double>();
            if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int32_t>::min() &&
                d <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(d);
            }
        }
        return std::nullopt;
    }

    void Int(const json& obj, const char* key, int32_t& out, int row = -1, int column = -1) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (auto v = AsInt(*it)) {
            out = *v;
        } else {
            WrongType(row, column, key, "a 32-bit whole number", *it);
        }
    }

    template <typename E>
    void Enum(const json& obj, const char* key, E& out, int row = -1, int column = -1) {
        auto raw = static_cast<int32_t>(out);
        Int(obj, key, raw, row, column);
        out = static_cast<E>(raw);
    }

    void Bool(const json& obj, const char* key, bool& out, int row = -1, int column = -1) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_boolean()) {
            out = it->get<bool>();
        } else {
            WrongType(row, column, key, "true or false", *it);
        }
    }

    void Float(const json& obj, const char* key, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_number()) {
            double d = it->get<double>();
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                out = static_cast<float>(d);
                return;
            }
        }
        WrongType(-1, -1, key, "a number", *it);
    }

    void String(const json& obj, const char* key, std::string& out, int row = -1, int column = -1) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return;  // null is the default of a text
        if (it->is_string()) {
            out = it->get<std::string>();
        } else {
            WrongType(row, column, key, "a text", *it);
        }
    }

    const json* Array(const json& obj, const char* key, int row = -1) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return nullptr;
        if (!it->is_array()) {
            WrongType(row, -1, key, "a list", *it);
            return nullptr;
        }
        return &*it;
    }

private:
    std::string_view m_source;
    std::vector<LevelIssue>* m_issues;
    int m_count = 0;
};

void ReadTile(Reader& r, const json& j, TileInfo& t, int row, int column) {
    if (!j.is_object()) {
        r.Problem(row, column, engine::Format("a tile should be an object, found {0}; the tile is left empty", j.type_name()));
        return;
    }
    r.Enum(j, "ballType", t.ballType, row, column);
    r.Enum(j, "ballCoverType", t.ballCoverType, row, column);
    r.Int(j, "specialParam", t.specialParam, row, column);
    r.String(j, "extendParam", t.extendParam, row, column);
    r.Bool(j, "isLink", t.isLink, row, column);
    r.Int(j, "row", t.row, row, column);
    r.Int(j, "column", t.column, row, column);
}

void ReadLevel(Reader& r, const json& j, LevelInfo& level) {
    r.Int(j, "LevelNumber", level.LevelNumber);
    r.Enum(j, "Mode", level.Mode);
    r.Int(j, "Difficult", level.Difficult);
    r.Int(j, "Rows", level.Rows);
    r.Int(j, "Columns", level.Columns);
    r.Int(j, "ActionNumber", level.ActionNumber);
    r.Int(j, "Star1Score", level.Star1Score);
    r.Int(j, "Star2Score", level.Star2Score);
    r.Int(j, "Star3Score", level.Star3Score);
    r.Int(j, "BgNumber", level.BgNumber);
    r.Bool(j, "AutoFall", level.AutoFall);
    r.Float(j, "FallSpeed", level.FallSpeed);
    r.String(j, "OrderColor", level.OrderColor);
    if (const json* rows = r.Array(j, "TileRows")) {
        level.TileRows.reserve(rows->size());
        for (std::size_t ri = 0; ri < rows->size(); ++ri) {
            const json& rj = (*rows)[ri];
            int row = static_cast<int>(ri);
            LevelRow& lr = level.TileRows.emplace_back();
            if (!rj.is_object()) {
                r.Problem(row, -1, engine::Format("a row should be an object, found {0}; the row is left empty", rj.type_name()));
                continue;
            }
            if (const json* tiles = r.Array(rj, "Tiles", row)) {
                lr.Tiles.resize(tiles->size());
                for (std::size_t ci = 0; ci < tiles->size(); ++ci) ReadTile(r, (*tiles)[ci], lr.Tiles[ci], row, static_cast<int>(ci));
            }
        }
    }
    if (const json* colours = r.Array(j, "RandomColors")) {
        for (const auto& c : *colours) {
            if (auto v = Reader::AsInt(c)) {
                level.RandomColors.push_back(static_cast<BallColorType>(*v));
            } else {
                r.Problem(-1, -1, engine::Format("\"RandomColors\" should hold whole numbers, found {0}; the entry is skipped", c.type_name()));
            }
        }
    }
    if (const json* goals = r.Array(j, "Goals")) {
        for (const auto& g : *goals) {
            if (!g.is_object()) {
                r.Problem(-1, -1, engine::Format("a goal should be an object, found {0}; the goal is skipped", g.type_name()));
                continue;
            }
            LevelGoal& goal = level.Goals.emplace_back();
            r.Enum(g, "ballType", goal.ballType);
            r.Int(g, "Amount", goal.Amount);
        }
    }
    r.Enum(j, "EnergyProp", level.EnergyProp);
    r.String(j, "EnergyPropVars", level.EnergyPropVars);
    r.Int(j, "easy", level.easy);
    r.Bool(j, "isLongLineHead", level.isLongLineHead);
}

// A float as the shortest decimal that reads back as it (0.2, not 0.200000003).
ojson FloatValue(float f) {
    if (auto d = engine::ParseDouble(engine::ToText(f))) return *d;
    return static_cast<double>(f);
}

ojson TileJson(const TileInfo& t) {
    ojson j = ojson::object();
    if (t.ballType != BallType::None) j["ballType"] = static_cast<int32_t>(t.ballType);
    if (t.ballCoverType != BallCoverType::None) j["ballCoverType"] = static_cast<int32_t>(t.ballCoverType);
    if (t.ballType != BallType::None || t.specialParam != 0) j["specialParam"] = t.specialParam;
    if (!t.extendParam.empty()) j["extendParam"] = t.extendParam;
    if (t.isLink) j["isLink"] = true;
    if (t.row != -1) j["row"] = t.row;
    if (t.column != -1) j["column"] = t.column;
    return j;
}

std::string Dump(const ojson& j, int indent = -1) {
    return j.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// The fields before and after TileRows, in file order.
ojson HeadJson(const LevelInfo& l) {
    ojson j = ojson::object();
    j["LevelNumber"] = l.LevelNumber;
    j["Mode"] = static_cast<int32_t>(l.Mode);
    j["Difficult"] = l.Difficult;
    j["Rows"] = l.Rows;
    j["Columns"] = l.Columns;
    j["ActionNumber"] = l.ActionNumber;
    j["Star1Score"] = l.Star1Score;
    j["Star2Score"] = l.Star2Score;
    j["Star3Score"] = l.Star3Score;
    j["BgNumber"] = l.BgNumber;
    j["AutoFall"] = l.AutoFall;
    j["FallSpeed"] = FloatValue(l.FallSpeed);
    j["OrderColor"] = l.OrderColor;
    return j;
}

ojson TailJson(const LevelInfo& l) {
    ojson j = ojson::object();
    ojson colours = ojson::array();
    for (auto c : l.RandomColors) colours.push_back(static_cast<int32_t>(c));
    j["RandomColors"] = colours;
    ojson goals = ojson::array();
    for (const auto& g : l.Goals) {
        ojson gj = ojson::object();
        gj["ballType"] = static_cast<int32_t>(g.ballType);
        gj["Amount"] = g.Amount;
        goals.push_back(gj);
    }
    j["Goals"] = goals;
    j["EnergyProp"] = static_cast<int32_t>(l.EnergyProp);
    j["EnergyPropVars"] = l.EnergyPropVars;
    j["easy"] = l.easy;
    j["isLongLineHead"] = l.isLongLineHead;
    return j;
}

}  // namespace

std::optional<LevelInfo> LevelFile::ParseJson(std::string_view text, std::string_view source, std::vector<LevelIssue>* issues) {
    std::size_t values = 0;
    bool tooLarge = false;
    json::parser_callback_t limit = [&](int, json::parse_event_t event, json&) {
        if (event == json::parse_event_t::value || event == json::parse_event_t::object_start ||
            event == json::parse_event_t::array_start) {
            if (++values > kMaxJsonValues) tooLarge = true;
        }
        return !tooLarge;
    };
    json root;
    try {
        root = json::parse(text.begin(), text.end(), limit);
    } catch (const json::exception& e) {
        engine::Log::Errorf("{0}: the level is not readable JSON: {1}", source, e.what());
        if (issues) issues->push_back({LevelIssue::Severity::Error, -1, -1, engine::Format("not readable JSON: {0}", e.what())});
        return std::nullopt;
    }
    if (tooLarge) {
        engine::Log::Errorf("{0}: the level holds more than {1} values and is refused", source, static_cast<int64_t>(kMaxJsonValues));
        if (issues) issues->push_back({LevelIssue::Severity::Error, -1, -1, "too many values for a level"});
        return std::nullopt;
    }
    if (!root.is_object()) {
        engine::Log::Errorf("{0}: a level must be a JSON object, found {1}", source, root.type_name());
        if (issues) issues->push_back({LevelIssue::Severity::Error, -1, -1, engine::Format("a level must be a JSON object, found {0}", root.type_name())});
        return std::nullopt;
    }
    LevelInfo level;
    Reader reader(source, issues);
    ReadLevel(reader, root, level);
    return level;
}

bool LevelFile::MakeConsistent(LevelInfo& level, std::string_view source) {
    if (level.Columns < 0 || level.Columns > MaxColumns || (level.Columns == 0 && !level.TileRows.empty())) {
        engine::Log::Errorf("{0}: {1} columns cannot be played (1 to {2})", source, level.Columns, MaxColumns);
        return false;
    }
    auto count = static_cast<int32_t>(level.TileRows.size());
    if (level.Rows != count) {
        engine::Log::Warningf("{0}: Rows says {1} but the level has {2} rows; using {2}", source, level.Rows, count);
        level.Rows = count;
    }
    auto width = static_cast<std::size_t>(level.Columns);
    for (std::size_t r = 0; r < level.TileRows.size(); ++r) {
        auto& tiles = level.TileRows[r].Tiles;
        if (tiles.size() != width) {
            engine::Log::Warningf("{0}: row {1} has {2} tiles, {3} expected; the row is fitted", source,
                                  static_cast<int64_t>(r), static_cast<int64_t>(tiles.size()), level.Columns);
            tiles.resize(width);
        }
    }
    return true;
}

std::optional<LevelInfo> LevelFile::Load(std::string_view levelText, std::string_view source) {
    std::string error;
    auto json = CompressedTextDecoder::TryDecode(levelText, &error);
    if (!json) {
        engine::Log::Errorf("{0}: the level text cannot be decoded: {1}", source, error);
        return std::nullopt;
    }
    auto level = ParseJson(*json, source);
    if (!level || !MakeConsistent(*level, source)) return std::nullopt;
    return level;
}

std::string LevelFile::ToJson(const LevelInfo& level, bool pretty) {
    if (!pretty) {
        ojson j = HeadJson(level);
        ojson rows = ojson::array();
        for (const auto& row : level.TileRows) {
            ojson tiles = ojson::array();
            for (const auto& t : row.Tiles) tiles.push_back(TileJson(t));
            ojson rj = ojson::object();
            rj["Tiles"] = tiles;
            rows.push_back(rj);
        }
        j["TileRows"] = rows;
        ojson tail = TailJson(level);
        for (auto& [key, value] : tail.items()) j[key] = value;
        return Dump(j);
    }
    // Hand-laid: one key per line at the top, one tile per line inside the rows.
    std::string out = "{\n";
    auto fields = [&](const ojson& part) {
        for (auto& [key, value] : part.items()) {
            out += "  " + Dump(ojson(key)) + ": " + Dump(value) + ",\n";
        }
    };
    fields(HeadJson(level));
    out += "  \"TileRows\": [";
    for (std::size_t r = 0; r < level.TileRows.size(); ++r) {
        out += r == 0 ? "\n" : ",\n";
        out += "    {\"Tiles\": [";
        const auto& tiles = level.TileRows[r].Tiles;
        for (std::size_t c = 0; c < tiles.size(); ++c) {
            out += c == 0 ? "\n" : ",\n";
            out += "      " + Dump(TileJson(tiles[c]));
        }
        out += tiles.empty() ? "]}" : "\n    ]}";
    }
    out += level.TileRows.empty() ? "],\n" : "\n  ],\n";
    fields(TailJson(level));
    out.erase(out.size() - 2);  // the last ",\n"
    out += "\n}\n";
    return out;
}

std::string LevelFile::ToLevelText(const LevelInfo& level) { return CompressedTextDecoder::Encode(ToJson(level, false)); }

}  // namespace game
