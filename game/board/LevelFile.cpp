/*
 * Turns level texts into LevelInfo and back. Load unpacks a text, ParseJson runs an event parser
 * whose LevelReader fills the level as values arrive, and MakeConsistent then fits row count and
 * row widths. A stack of frames tells LevelReader which part of the level an event belongs to.
 * Values of the wrong type go to Problems and reading continues, while broken syntax, deep
 * nesting, too many elements or a root that is no object refuse the level. The other way, ToJson
 * writes the fields in a fixed order and ToLevelText packs the compact form.
 */
#include "game/board/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/CompressedTextDecoder.h"

namespace game {

namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// A real level holds a few thousand values; this bounds what a hostile text can make us build.
constexpr std::size_t kMaxElements = 200000;
// Keeps a badly broken file from flooding the log.
constexpr int kMaxLoggedProblems = 20;

// Collects the problems of one read that do not stop it. Each goes to the caller's list, if there
// is one, but only the first 20 are logged; the destructor then logs the number held back, so 25
// problems give 20 lines and one that says 5. m_source is a view, so the source name must outlive
// this object.
class Problems {
public:
    Problems(std::string_view source, std::vector<LevelIssue>* issues) : m_source(source) {
        if (issues) m_list.emplace(*issues);
    }
    ~Problems() {
        if (m_count > kMaxLoggedProblems) {
            engine::Log::Warningf("{0}: {1} more problems not shown", m_source, m_count - kMaxLoggedProblems);
        }
    }
    // A copy would log the summary a second time when it is destroyed.
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;

    void Add(int row, int column, std::string message) {
        LevelIssue issue{LevelIssue::Severity::Error, row, column, std::move(message)};
        // Logging comes before the move below, which takes the message out of issue.
        if (++m_count <= kMaxLoggedProblems) engine::Log::Warningf("{0}: {1}", m_source, issue.ToString());
        if (m_list) m_list->Add(std::move(issue));
    }
    void WrongType(int row, int column, const std::string& key, const char* wanted, const char* found) {
        Add(row, column, engine::Format("\"{0}\" should be {1}, found {2}; the default is kept", key, wanted, found));
    }

private:
    std::string_view m_source;
    std::optional<LevelIssueList> m_list;
    int m_count = 0;
};

// One JSON value that is not a container.
struct Scalar {
    // Only the member that belongs to kind is filled in; the others keep their defaults.
    enum class Kind { Null, Bool, Int, Unsigned, Float, String } kind = Kind::Null;
    bool b = false;
    int64_t i = 0;
    uint64_t u = 0;
    double f = 0;
    // Points at the parser's own string, which is only good during the event, so Store copies the
    // text.
    const std::string* s = nullptr;

    const char* TypeName() const {
        switch (kind) {
            case Kind::Null: return "null";
            case Kind::Bool: return "boolean";
            case Kind::String: return "string";
            default: return "number";
        }
    }
    // The range is checked before each cast, so a number that does not fit, such as 3000000000,
    // gives nothing and gets reported instead of wrapping round.
    std::optional<int32_t> AsInt() const {
        constexpr auto lo = std::numeric_limits<int32_t>::min();
        constexpr auto hi = std::numeric_limits<int32_t>::max();
        switch (kind) {
            case Kind::Int:
                if (i >= lo && i <= hi) return static_cast<int32_t>(i);
                return std::nullopt;
            // The parser delivers whole numbers without a minus sign as unsigned, so ordinary
            // values such as 11 come this way.
            case Kind::Unsigned:
                if (u <= static_cast<uint64_t>(hi)) return static_cast<int32_t>(u);
                return std::nullopt;
            case Kind::Float:  // a whole number written with a point
                // 3.0 gives 3, while 3.5 and 1e10 give nothing. The limits have to be tested
                // first, because casting a double outside the target's range is undefined.
                if (std::isfinite(f) && f == std::trunc(f) && f >= lo && f <= hi) return static_cast<int32_t>(f);
                return std::nullopt;
            default: return std::nullopt;
        }
    }
    std::optional<float> AsFloat() const {
        double d = kind == Kind::Int ? static_cast<double>(i) : kind == Kind::Unsigned ? static_cast<double>(u) : f;
        // For kinds that are not numbers, d is just the default of f and is dropped here.
        if (kind != Kind::Int && kind != Kind::Unsigned && kind != Kind::Float) return std::nullopt;
        // 1e39 is a valid double but too large for a float, so it is refused.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
};

// Reads a level straight from the parser's events: no document tree is built,
// which keeps loading fast and bounds memory by the level itself.
class LevelReader {
public:
    LevelReader(LevelInfo& level, Problems& problems) : m_level(level), m_problems(problems) {}

    // These tell why a handler ended the parse by returning false. The parser reports no error of
    // its own in that case, so parseError stays empty and ParseJson looks at these first.
    bool tooLarge = false;
    bool tooDeep = false;
    const char* notObject = nullptr;  // type of a root that is not an object
    std::string parseError;

    bool null() { return Value(Scalar{}); }
    bool boolean(bool v) {
        Scalar s;
        s.kind = Scalar::Kind::Bool;
        s.b = v;
        return Value(s);
    }
    bool number_integer(json::number_integer_t v) {
        Scalar s;
        s.kind = Scalar::Kind::Int;
        s.i = v;
        return Value(s);
    }
    bool number_unsigned(json::number_unsigned_t v) {
        Scalar s;
        s.kind = Scalar::Kind::Unsigned;
        s.u = v;
        return Value(s);
    }
    bool number_float(json::number_float_t v, const json::string_t&) {
        Scalar s;
        s.kind = Scalar::Kind::Float;
        s.f = v;
        return Value(s);
    }
    bool string(json::string_t& v) {
        Scalar s;
        s.kind = Scalar::Kind::String;
        s.s = &v;
        return Value(s);
    }
    bool binary(json::binary_t&) { return true; }  // never produced by JSON text
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    // A key arrives just before its value, so the top frame holds the name that Value or Open
    // looks up next. Skipped objects take their keys as well, without any effect.
    bool key(json::string_t& k) {
        m_stack.back().key = k;
        return true;
    }
    // Open pushes one frame for each container it accepts, skipped ones included, so each end
    // event removes its own frame.
    bool end_object() {
        m_stack.pop_back();
        return true;
    }
    bool end_array() {
        m_stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The message is copied because the exception need not outlive this call; returning false
        // ends the parse.
        parseError = e.what();
        return false;
    }

private:
    // What an open container stands for: Root, Row, Tile and Goal are objects, TileRows, Tiles,
    // RandomColors and Goals are lists, and Skip is a container whose whole content is ignored.
    enum class Kind { Root, Row, Tile, Goal, TileRows, Tiles, RandomColors, Goals, Skip };
    struct Frame {
        Kind kind;
        std::string key;  // the key being read, in an object
    };

    enum class Type { Int, Bool, Float, String, List };
    // Gives the expected type of a known root key and nothing for an unknown one, which is then
    // ignored without a message. A new plain field needs an entry here, a branch in RootValue and
    // a line in HeadJson or TailJson; without the entry, RootValue returns before it reaches the
    // branch.
    static std::optional<Type> RootType(const std::string& k) {
        static const std::pair<const char*, Type> kFields[] = {
            {"LevelNumber", Type::Int},   {"Mode", Type::Int},
            {"Difficult", Type::Int},     {"Rows", Type::Int},
            {"Columns", Type::Int},       {"ActionNumber", Type::Int},
            {"Star1Score", Type::Int},    {"Star2Score", Type::Int},
            {"Star3Score", Type::Int},    {"BgNumber", Type::Int},
            {"AutoFall", Type::Bool},     {"FallSpeed", Type::Float},
            {"OrderColor", Type::String}, {"TileRows", Type::List},
            {"RandomColors", Type::List}, {"Goals", Type::List},
            {"EnergyProp", Type::Int},    {"EnergyPropVars", Type::String},
            {"easy", Type::Int},          {"isLongLineHead", Type::Bool},
        };
        for (const auto& [name, type] : kFields) {
            if (k == name) return type;
        }
        return std::nullopt;
    }
    static std::optional<Type> TileType(const std::string& k) {
        if (k == "ballType" || k == "ballCoverType" || k == "specialParam" || k == "row" || k == "column")
            return Type::Int;
        if (k == "extendParam") return Type::String;
        if (k == "isLink") return Type::Bool;
        return std::nullopt;
    }
    static std::optional<Type> GoalType(const std::string& k) {
        if (k == "ballType" || k == "Amount") return Type::Int;
        return std::nullopt;
    }
    static const char* Wanted(Type t) {
        switch (t) {
            case Type::Int: return "a 32-bit whole number";
            case Type::Bool: return "true or false";
            case Type::Float: return "a number";
            case Type::String: return "a text";
            default: return "a list";
        }
    }

    // The reader only ever fills the last row and the last tile, so the current position is the
    // last index. ColumnIndex needs at least one row to exist.
    int RowIndex() const { return static_cast<int>(m_level.TileRows.size()) - 1; }
    int ColumnIndex() const { return static_cast<int>(m_level.TileRows.back().Tiles.size()) - 1; }

    bool Count() {
        // Rows, tiles, goals and colour entries share this one counter. It is not reset when a
        // repeated key clears its list, so repeated lists use up the limit too.
        if (++m_elements > kMaxElements) {
            tooLarge = true;
            return false;
        }
        return true;
    }

    // Stores a scalar into the field it names; the wrong kind of value is reported and skipped.
    template <typename T>
    void Store(T& field, Type type, const std::string& key, const Scalar& v, int row, int column) {
        bool ok = false;
        // The field's type picks the branch at compile time, and kinds are not converted into each
        // other: 1 is refused for a bool, and true for a number. A refused value leaves the field
        // as it was.
        if constexpr (std::is_same_v<T, bool>) {
            if (v.kind == Scalar::Kind::Bool) {
                field = v.b;
                ok = true;
            }
        } else if constexpr (std::is_same_v<T, float>) {
            if (auto f = v.AsFloat()) {
                field = *f;
                ok = true;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (v.kind == Scalar::Kind::String) {
                field = *v.s;
                ok = true;
            } else if (v.kind == Scalar::Kind::Null) {
                ok = true;  // null is a text's default
            }
        } else if constexpr (std::is_enum_v<T>) {
            if (auto n = v.AsInt()) {
                // Any 32-bit number is taken here, whether or not the enum has a name for it.
                field = static_cast<T>(*n);
                ok = true;
            }
        } else {
            if (auto n = v.AsInt()) {
                field = *n;
                ok = true;
            }
        }
        if (!ok) m_problems.WrongType(row, column, key, Wanted(type), v.TypeName());
    }

    void RootValue(const std::string& k, const Scalar& v) {
        auto type = RootType(k);
        if (!type) return;
        LevelInfo& l = m_level;
        if (*type == Type::List) {
            // A null in place of a list counts as absent and passes without a message; any other
            // plain value is reported.
            if (v.kind != Scalar::Kind::Null) m_problems.WrongType(-1, -1, k, Wanted(*type), v.TypeName());
            return;
        }
        if (k == "LevelNumber") Store(l.LevelNumber, *type, k, v, -1, -1);
        else if (k == "Mode") Store(l.Mode, *type, k, v, -1, -1);
        else if (k == "Difficult") Store(l.Difficult, *type, k, v, -1, -1);
        else if (k == "Rows") Store(l.Rows, *type, k, v, -1, -1);
        else if (k == "Columns") Store(l.Columns, *type, k, v, -1, -1);
        else if (k == "ActionNumber") Store(l.ActionNumber, *type, k, v, -1, -1);
        else if (k == "Star1Score") Store(l.Star1Score, *type, k, v, -1, -1);
        else if (k == "Star2Score") Store(l.Star2Score, *type, k, v, -1, -1);
        else if (k == "Star3Score") Store(l.Star3Score, *type, k, v, -1, -1);
        else if (k == "BgNumber") Store(l.BgNumber, *type, k, v, -1, -1);
        else if (k == "AutoFall") Store(l.AutoFall, *type, k, v, -1, -1);
        else if (k == "FallSpeed") Store(l.FallSpeed, *type, k, v, -1, -1);
        else if (k == "OrderColor") Store(l.OrderColor, *type, k, v, -1, -1);
        else if (k == "EnergyProp") Store(l.EnergyProp, *type, k, v, -1, -1);
        else if (k == "EnergyPropVars") Store(l.EnergyPropVars, *type, k, v, -1, -1);
        else if (k == "easy") Store(l.easy, *type, k, v, -1, -1);
        else if (k == "isLongLineHead") Store(l.isLongLineHead, *type, k, v, -1, -1);
    }

    void TileValue(const std::string& k, const Scalar& v) {
        auto type = TileType(k);
        if (!type) return;
        // A Tile frame is pushed only after Open has appended a row's tile, so both back() calls
        // have an element to return.
        TileInfo& t = m_level.TileRows.back().Tiles.back();
        // This is the place in the lists, used for messages. The file's own row and column keys
        // are stored like other fields and do not move the tile.
        const int row = RowIndex();
        const int column = ColumnIndex();
        if (k == "ballType") Store(t.ballType, *type, k, v, row, column);
        else if (k == "ballCoverType") Store(t.ballCoverType, *type, k, v, row, column);
        else if (k == "specialParam") Store(t.specialParam, *type, k, v, row, column);
        else if (k == "extendParam") Store(t.extendParam, *type, k, v, row, column);
        else if (k == "isLink") Store(t.isLink, *type, k, v, row, column);
        else if (k == "row") Store(t.row, *type, k, v, row, column);
        else if (k == "column") Store(t.column, *type, k, v, row, column);
    }

    void GoalValue(const std::string& k, const Scalar& v) {
        auto type = GoalType(k);
        if (!type) return;
        LevelGoal& g = m_level.Goals.back();
        // GoalType lets only two keys through, so the one left over is Amount.
        if (k == "ballType") Store(g.ballType, *type, k, v, -1, -1);
        else Store(g.Amount, *type, k, v, -1, -1);
    }

    bool Value(const Scalar& v) {
        // With no frame open, the whole text is one plain value such as 5 or null, which cannot be
        // a level.
        if (m_stack.empty()) {
            notObject = v.TypeName();
            return false;
        }
        Frame& top = m_stack.back();
        switch (top.kind) {
            case Kind::Skip: break;
            case Kind::Root: RootValue(top.key, v); break;
            case Kind::Row:
                // A null leaves the row without a message; when the level comes through Load,
                // MakeConsistent later fits the row to the width.
                if (top.key == "Tiles" && v.kind != Scalar::Kind::Null)
                    m_problems.WrongType(RowIndex(), -1, top.key, "a list", v.TypeName());
                break;
            case Kind::Tile: TileValue(top.key, v); break;
            case Kind::Goal: GoalValue(top.key, v); break;
            case Kind::TileRows:
                if (!Count()) return false;
                // An empty row takes the place of the bad one, so the rows after it keep their
                // index, on which long and short rows depend.
                m_level.TileRows.emplace_back();
                m_problems.Add(
                    RowIndex(), -1,
                    engine::Format("a row should be an object, found {0}; the row is left empty", v.TypeName()));
                break;
            case Kind::Tiles:
                if (!Count()) return false;
                // A bad tile still takes up its column, so the tiles to its right do not shift.
                m_level.TileRows.back().Tiles.emplace_back();
                m_problems.Add(
                    RowIndex(), ColumnIndex(),
                    engine::Format("a tile should be an object, found {0}; the tile is left empty", v.TypeName()));
                break;
            case Kind::RandomColors:
                if (auto n = v.AsInt()) {
                    if (!Count()) return false;
                    m_level.RandomColors.push_back(static_cast<BallColorType>(*n));
                } else {
                    m_problems.Add(
                        -1, -1,
                        engine::Format("\"RandomColors\" should hold whole numbers, found {0}; the entry is skipped",
                                       v.TypeName()));
                }
                break;
            case Kind::Goals:
                // Unlike rows and tiles, goals leave no placeholder behind when they are bad.
                m_problems.Add(
                    -1, -1, engine::Format("a goal should be an object, found {0}; the goal is skipped", v.TypeName()));
                break;
        }
        return true;
    }

    // A container opens: decide what it holds from where it stands.
    bool Open(bool isArray) {
        // Tested before the push, so no more than kMaxJsonDepth frames are ever open. Skipped
        // containers count as well.
        if (m_stack.size() >= static_cast<size_t>(engine::kMaxJsonDepth)) {
            tooDeep = true;
            return false;
        }
        const char* found = isArray ? "array" : "object";
        if (m_stack.empty()) {
            if (isArray) {
                notObject = found;
                return false;
            }
            m_stack.push_back({Kind::Root, {}});
            return true;
        }
        Frame& top = m_stack.back();
        // Unless a case below finds a place for the container, it is skipped with everything
        // inside it.
        Kind next = Kind::Skip;
        switch (top.kind) {
            case Kind::Skip: break;
            case Kind::Root: {
                const std::string& k = top.key;
                auto type = RootType(k);
                if (isArray && k == "TileRows") {
                    // If the key appears twice, the later list replaces the earlier one; the other
                    // lists do the same.
                    m_level.TileRows.clear();
                    next = Kind::TileRows;
                } else if (isArray && k == "RandomColors") {
                    m_level.RandomColors.clear();
                    next = Kind::RandomColors;
                } else if (isArray && k == "Goals") {
                    m_level.Goals.clear();
                    next = Kind::Goals;
                } else if (type) {
                    // Reached for a known key that holds the wrong container, for example an
                    // object under "Goals" or an array under "Rows".
                    m_problems.WrongType(-1, -1, k, Wanted(*type), found);
                }
                break;
            }
            case Kind::Row:
                if (top.key == "Tiles") {
                    if (isArray) {
                        m_level.TileRows.back().Tiles.clear();
                        next = Kind::Tiles;
                    } else {
                        m_problems.WrongType(RowIndex(), -1, top.key, "a list", found);
                    }
                }
                break;
            case Kind::Tile:
                if (auto type = TileType(top.key))
                    m_problems.WrongType(RowIndex(), ColumnIndex(), top.key, Wanted(*type), found);
                break;
            case Kind::Goal:
                if (auto type = GoalType(top.key)) m_problems.WrongType(-1, -1, top.key, Wanted(*type), found);
                break;
            case Kind::TileRows:
                if (!Count()) return false;
                // Appended before the type is looked at, so RowIndex() in the message already
                // means this row.
                m_level.TileRows.emplace_back();
                if (isArray) {
                    m_problems.Add(RowIndex(), -1, "a row should be an object, found array; the row is left empty");
                } else {
                    next = Kind::Row;
                }
                break;
            case Kind::Tiles:
                if (!Count()) return false;
                m_level.TileRows.back().Tiles.emplace_back();
                if (isArray) {
                    m_problems.Add(RowIndex(), ColumnIndex(),
                                   "a tile should be an object, found array; the tile is left empty");
                } else {
                    next = Kind::Tile;
                }
                break;
            case Kind::RandomColors:
                // A nested container is one bad entry: its content falls under a Skip frame and
                // causes no further messages.
                m_problems.Add(
                    -1, -1,
                    engine::Format("\"RandomColors\" should hold whole numbers, found {0}; the entry is skipped",
                                   found));
                break;
            case Kind::Goals:
                if (isArray) {
                    m_problems.Add(-1, -1, "a goal should be an object, found array; the goal is skipped");
                } else {
                    if (!Count()) return false;
                    m_level.Goals.emplace_back();
                    next = Kind::Goal;
                }
                break;
        }
        // This has to come last, because top refers into m_stack and push_back may move the
        // frames. Skipped containers are pushed too, so that their end event has a frame to
        // remove.
        m_stack.push_back({next, {}});
        return true;
    }

    LevelInfo& m_level;
    Problems& m_problems;
    std::vector<Frame> m_stack;
    std::size_t m_elements = 0;
};

// A float as the shortest decimal that reads back as it (0.2, not 0.200000003).
ojson FloatValue(float f) {
    if (auto d = engine::ParseDouble(engine::ToText(f))) return *d;
    // Reached only if the text does not read back as a number.
    return static_cast<double>(f);
}

// Fields at their resting value are left out, so an empty tile with nothing set becomes {}.
ojson TileJson(const TileInfo& t) {
    ojson j = ojson::object();
    if (t.ballType != BallType::None) j["ballType"] = static_cast<int32_t>(t.ballType);
    if (t.ballCoverType != BallCoverType::None) j["ballCoverType"] = static_cast<int32_t>(t.ballCoverType);
    // Written for every ball even when it is 0, because 0 is a colour in its own right; an empty
    // tile gets it only when it differs from 0.
    if (t.ballType != BallType::None || t.specialParam != 0) j["specialParam"] = t.specialParam;
    if (!t.extendParam.empty()) j["extendParam"] = t.extendParam;
    if (t.isLink) j["isLink"] = true;
    if (t.row != -1) j["row"] = t.row;
    if (t.column != -1) j["column"] = t.column;
    return j;
}

std::string Dump(const ojson& j, int indent = -1) {
    // Bytes that are not valid UTF-8 are replaced by U+FFFD, where the library's default would
    // throw. An indent of -1 puts everything on one line.
    return j.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// The fields before and after TileRows, in file order.
ojson HeadJson(const LevelInfo& l) {
    // ordered_json keeps keys in the order they are added, so the order of these lines is the
    // order in the written text.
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
    // Created as an array at once, because an untouched JSON value would be written as null and
    // not as [] when there are no colours. The same holds for the goals.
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

// Returns a level whenever the JSON could be read to its end, even if problems were noted on the
// way. Row count and widths are not compared here; that is left to MakeConsistent.
std::optional<LevelInfo> LevelFile::ParseJson(std::string_view text, std::string_view source,
                                              std::vector<LevelIssue>* issues) {
    LevelInfo level;
    std::string failure;
    {
        // The enclosing block ends the life of problems before the failure is logged, so its
        // summary line comes first.
        Problems problems(source, issues);
        LevelReader reader(level, problems);
        bool ok = json::sax_parse(text.begin(), text.end(), &reader);
        if (reader.tooDeep) {
            failure = engine::Format("nested deeper than {0} levels; the level is refused", engine::kMaxJsonDepth);
        } else if (reader.tooLarge) {
            failure = engine::Format("more than {0} rows, tiles and entries; the level is refused",
                                     static_cast<int64_t>(kMaxElements));
        } else if (reader.notObject) {
            failure = engine::Format("a level must be a JSON object, found {0}", reader.notObject);
        } else if (!ok) {
            failure = engine::Format("not readable JSON: {0}", reader.parseError);
        }
    }
    if (!failure.empty()) {
        engine::Log::Errorf("{0}: {1}", source, failure);
        // The two -1 say that the problem belongs to no row or column.
        if (issues) issues->push_back({LevelIssue::Severity::Error, -1, -1, failure});
        return std::nullopt;
    }
    return level;
}

// Afterwards Rows equals the number of stored rows and each row is exactly Columns wide. False is
// returned only for a width that is refused, and then nothing has been changed.
bool LevelFile::MakeConsistent(LevelInfo& level, std::string_view source) {
    // Has to come before the cast to size_t below, where a negative width would turn into a huge
    // one. Zero columns pass only when there are no rows.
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
            // With 11 columns, a row of 9 gains two default tiles at its right end and a row of 13
            // loses its last two.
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
    // No issue list is passed, so problems found here show up only in the log.
    auto level = ParseJson(*json, source);
    // The order matters: || stops at a missing level, so MakeConsistent is not called with one.
    if (!level || !MakeConsistent(*level, source)) return std::nullopt;
    return level;
}

// Both forms hold the same fields in the same order and differ only in white space.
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
        // tail needs a name of its own: items() merely refers to the object, and a temporary could
        // be gone before the loop runs.
        ojson tail = TailJson(level);
        for (auto& [key, value] : tail.items()) j[key] = value;
        return Dump(j);
    }
    // Hand-laid: one key per line at the top, one tile per line inside the rows.
    std::string out = "{\n";
    // Ends each field with a comma. That fits the head, because TileRows follows it; after the
    // tail the last comma is taken off again.
    auto fields = [&](const ojson& part) {
        for (auto& [key, value] : part.items()) {
            // Dumping the key as a JSON value supplies its quotes and any escapes.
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
        // A row without tiles closes on the line it began, as {"Tiles": []}.
        out += tiles.empty() ? "]}" : "\n    ]}";
    }
    out += level.TileRows.empty() ? "],\n" : "\n  ],\n";
    fields(TailJson(level));
    // TailJson writes its fields even for an empty level, so the text does end in a comma and a
    // line break here.
    out.erase(out.size() - 2);  // the last ",\n"
    out += "\n}\n";
    return out;
}

std::string LevelFile::ToLevelText(const LevelInfo& level) {
    // Produces the kind of text that Load reads, from the compact form.
    return CompressedTextDecoder::Encode(ToJson(level, false));
}

}  // namespace game
