/*
 * Checks the JSON text that game records are saved as, and that the same text reads back to an
 * equal value. The sample records list their members in a Fields template, which serves writing
 * and reading alike, so one declaration fixes names, order and types. The first tests call ToJson
 * and FromJson directly, while the fixture tests at the end go through Load and Save and the
 * stored settings. On the direct path unfit data throws; on the store path it is logged and
 * defaults or a false result come back. The type registry is shared by the process, so the test
 * that changes it also resets it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "game/data/SaveDataSerializer.h"
#include "game/support/StoredSettingsFixture.h"

using game::JsonReadError;
using game::JsonWriteError;
using game::SaveDataSerializer;

namespace {

enum class Language { English = 0, Chinese = 1, Arabic = 7 };
// The value is above 2147483647, so it survives only if enums are written through their underlying
// type and not through int.
enum class WideKind : uint64_t { Big = 4000000000ull };

struct RewardItem {
    int ItemID = 0;
    int ItemValue = 0;
    // A default that is not empty lets a test tell "member missing, default kept" from "member
    // read as empty".
    std::string Source = "Unknown";
    template <class V> void Fields(V& v) {
        v("ItemID", ItemID);
        v("ItemValue", ItemValue);
        v("Source", Source);
    }
    bool operator==(const RewardItem&) const = default;
};

// Properties first, then fields, each in declaration order.
struct PearlRushPlayer {
    int multiple = 1;
    int score = 0;
    bool isGet = false;
    int seq = 0;
    std::string groupId;
    int level = 0;
    template <class V> void Fields(V& v) {
        v("multiple", multiple);
        v("score", score);
        v("isGet", isGet);
        v("seq", seq);
        v("groupId", groupId);
        v("level", level);
    }
    bool operator==(const PearlRushPlayer&) const = default;
};

// One record with the different kinds of member together: numbers, an enum, lists, maps with
// integer and text keys, an optional, a shared pointer and an engine vector.
struct Mixed {
    double Ratio = 0;
    float Speed = 0;
    int64_t Stamp = 0;
    Language Lang = Language::English;
    std::vector<RewardItem> Items;
    std::map<int, int> Counts;
    std::map<std::string, std::vector<int>> Groups;
    std::optional<RewardItem> Pending;
    std::shared_ptr<RewardItem> Shared;
    engine::Vector3 Pos;
    template <class V> void Fields(V& v) {
        v("Ratio", Ratio);
        v("Speed", Speed);
        v("Stamp", Stamp);
        v("Lang", Lang);
        v("Items", Items);
        v("Counts", Counts);
        v("Groups", Groups);
        v("Pending", Pending);
        v("Shared", Shared);
        v("Pos", Pos);
    }
    // Written by hand because comparing two shared pointers compares addresses, and a record read
    // back owns a new object. Shared is equal when both are null or when both point to equal
    // items.
    bool operator==(const Mixed& o) const {
        return Ratio == o.Ratio && Speed == o.Speed && Stamp == o.Stamp && Lang == o.Lang && Items == o.Items &&
               Counts == o.Counts && Groups == o.Groups && Pending == o.Pending &&
               (Shared ? o.Shared && *Shared == *o.Shared : !o.Shared) && Pos == o.Pos;
    }
};

// Read back as EnergyDataV2 below, this stands for a save made before a record's members changed.
struct EnergyData {
    int Energy = 5;
    int64_t LastTime = 0;
    template <class V> void Fields(V& v) {
        v("Energy", Energy);
        v("LastTime", LastTime);
    }
};

// One more field than EnergyData, one removed.
struct EnergyDataV2 {
    int Energy = 5;
    int MaxEnergy = 30;
    template <class V> void Fields(V& v) {
        v("Energy", Energy);
        v("MaxEnergy", MaxEnergy);
    }
};

struct WithComputed {
    int a = 2;
    int Doubled() const { return a * 2; }
    template <class V> void Fields(V& v) {
        // A computed value is passed as a temporary, so there is no member a reader could assign
        // to; it appears in the text and is ignored on the way back.
        v.WriteOnly("Doubled", Doubled());
        v("a", a);
    }
};

// A record that contains itself through a pointer, so a test can build nesting of any depth.
struct Node {
    int Depth = 0;
    std::shared_ptr<Node> Next;
    template <class V> void Fields(V& v) {
        v("Depth", Depth);
        v("Next", Next);
    }
};

// Works in both directions: value to exact text, text back to an equal value, and that value to
// the same text again. T needs an equality operator. The optional is asserted before it is
// dereferenced, since an empty result would otherwise be undefined behaviour.
template <class T> void ExpectText(const T& value, const std::string& want) {
    SCOPED_TRACE(want);
    std::string got = SaveDataSerializer::ToJson(value);
    EXPECT_EQ(got, want);
    auto back = SaveDataSerializer::FromJson<T>(got);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == value);
    EXPECT_EQ(SaveDataSerializer::ToJson(*back), want);
}

}  // namespace

TEST(SaveDataSerializer, WritesTheExactTextAndReadsItBack) {
    // JSON member names are strings, so integer keys are written in quotes and parsed back to
    // integers, negative ones included.
    ExpectText(std::map<int, int>{{5, 2}, {7, 0}}, R"({"5":2,"7":0})");
    ExpectText(std::map<int64_t, int64_t>{{10001, 3}}, R"({"10001":3})");
    ExpectText(std::map<int, int>{{-4, 1}}, R"({"-4":1})");
    // A floating value keeps a decimal part even when it is whole, which sets it apart from the
    // integer 3 on the next line.
    ExpectText(3.0, "3.0");
    ExpectText(int64_t{3}, "3");
    ExpectText(2.5, "2.5");
    ExpectText(-2.0, "-2.0");
    ExpectText(1.0f, "1.0");
    // The float is widened to double and written with 15 significant digits, so the digits show
    // the float's real value and not 0.1. Read back and narrowed, it is the same float again.
    ExpectText(0.1f, "0.100000001490116");
    ExpectText(0.0001, "0.0001");
    // The text changes to exponent form below 0.0001 and from 1E+15 upwards; 15 digits before the
    // point are still written out. The exponent has a sign and at least two digits.
    ExpectText(0.00001, "1E-05");
    ExpectText(1e15, "1E+15");
    ExpectText(123456789012345.0, "123456789012345.0");
    ExpectText(1e300, "1E+300");
    ExpectText(-1.5e-7, "-1.5E-07");
    ExpectText(std::string("\xE9\x87\x91\xE5\xB8\x81"), R"("\u91D1\u5E01")");
    // Quotes, backslashes and control characters are escaped, and so is 0x7F, while the slash and
    // the tilde stay as they are.
    ExpectText(std::string("a\"b\\c/\b\t\n\f\r\x01\x7F~"), R"("a\"b\\c/\b\t\n\f\r\u0001\u007F~")");
    // The four UTF-8 bytes are U+1F600, beyond the 16-bit range, so it becomes a surrogate pair:
    // 0x1F600 less 0x10000 is 0xF600, giving D83D and DE00.
    ExpectText(std::string("\xF0\x9F\x98\x80"), R"("\uD83D\uDE00")");
    ExpectText(Language::Arabic, "7");
    ExpectText(WideKind::Big, "4000000000");
    ExpectText(true, "true");
    ExpectText(std::vector<int>{10, 20}, "[10,20]");
    ExpectText(std::vector<int>{}, "[]");
    ExpectText(std::map<std::string, int>{{"a\"b", 1}}, R"({"a\"b":1})");
    ExpectText(PearlRushPlayer{2, 150, true, 3, "g1", 40},
               R"({"multiple":2,"score":150,"isGet":true,"seq":3,"groupId":"g1","level":40})");

    // Pending is left empty on purpose, so the expected text shows that an empty optional is
    // written as null and not left out.
    Mixed m;
    m.Ratio = 0.5;
    m.Speed = 0.1f;
    m.Stamp = 1767225600123;
    m.Lang = Language::Chinese;
    m.Items = {{88888, 100, "Shop"}};
    m.Counts = {{1, 2}};
    m.Groups = {{"x", {1, 2}}};
    m.Shared = std::make_shared<RewardItem>(RewardItem{1, 2, "S"});
    m.Pos = {1, 0.5f, 0};
    ExpectText(m,
               R"({"Ratio":0.5,"Speed":0.100000001490116,"Stamp":1767225600123,"Lang":1,)"
               R"("Items":[{"ItemID":88888,"ItemValue":100,"Source":"Shop"}],"Counts":{"1":2},"Groups":{"x":[1,2]},)"
               R"("Pending":null,"Shared":{"ItemID":1,"ItemValue":2,"Source":"S"},"Pos":{"x":1.0,"y":0.5,"z":0.0}})");
}

struct Placed {
    // std::type_index has no default constructor, so the member needs a starting type; void names
    // none of the game's records.
    std::type_index Kind = typeid(void);
    engine::Quaternion Turn;
    engine::GameObject* Owner = nullptr;
    template <class V> void Fields(V& v) {
        v("Kind", Kind);
        v("Turn", Turn);
        v("Owner", Owner);
    }
};

TEST(SaveDataSerializer, RegisterAllRegistersTheSixPairsInOrderAndTheyWrite) {
    using game::JsonValueTypeRegistry;
    // The registry may have been filled by earlier code in the same process, so the check for an
    // empty list needs a clean start.
    JsonValueTypeRegistry::ResetForTests();
    // Before the start-up step the same rules apply, built in.
    ExpectText(1.0f, "1.0");
    EXPECT_TRUE(JsonValueTypeRegistry::RegisteredTypeNames().empty());

    JsonValueTypeRegistry::RegisterAll();
    EXPECT_TRUE(JsonValueTypeRegistry::IsRegistered());
    EXPECT_EQ(JsonValueTypeRegistry::RegisteredTypeNames(),
              (std::vector<std::string>{"std::type_index", "float", "engine::Vector3", "engine::Vector2",
                                        "engine::Quaternion", "engine::GameObject const*"}));
    ExpectText(0.1f, "0.100000001490116");
    ExpectText(engine::Vector2{1, 2}, R"({"x":1.0,"y":2.0})");

    engine::GameObject* ball = engine::GameObject::Create("Ball");
    Placed p;
    p.Kind = typeid(RewardItem);
    p.Turn = engine::Quaternion::EulerZ(180);
    p.Owner = ball;
    const std::string text = SaveDataSerializer::ToJson(p);
    // Half a turn about z has a w that is the cosine of 90 degrees, where rounding may leave a
    // tiny value. The expected text therefore takes w from the writer itself and does not assume
    // zero.
    EXPECT_EQ(text, R"({"Kind":"(anonymous namespace)::RewardItem","Turn":{"x":0.0,"y":0.0,"z":1.0,"w":)" +
                        SaveDataSerializer::ToJson(p.Turn.w) + R"(},"Owner":{"name":"Ball"}})");
    p.Owner = nullptr;
    // A null object is still written as an object whose name is "null", unlike the empty optional
    // and shared pointer, which become a bare null.
    EXPECT_NE(SaveDataSerializer::ToJson(p).find(R"("Owner":{"name":"null"})"), std::string::npos);

    // A type descriptor reads back to a type the game names; an unknown name fails.
    const auto back = SaveDataSerializer::FromJson<Placed>(R"({"Kind":"(anonymous namespace)::RewardItem"})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind, std::type_index(typeid(RewardItem)));
    EXPECT_THROW(SaveDataSerializer::FromJson<Placed>(R"({"Kind":"NoSuchType"})"), JsonReadError);
    // Game objects are written for reading by people; the name cannot be turned back into a live
    // object, so reading one is an error.
    EXPECT_THROW(SaveDataSerializer::FromJson<Placed>(R"({"Owner":{"name":"Ball"}})"), JsonReadError);

    // The registrations are what the writer uses.
    JsonValueTypeRegistry::Register(
        typeid(engine::Vector2), [](game::JsonWriter& w, const void*) { w.String("v2"); }, nullptr);
    EXPECT_EQ(SaveDataSerializer::ToJson(engine::Vector2{1, 2}), R"("v2")");
    // Without this reset the replaced Vector2 writer would stay in force for whichever test runs
    // next in the process.
    JsonValueTypeRegistry::ResetForTests();
    engine::Engine::Reset();
}

TEST(SaveDataSerializer, NonFiniteNumbersStayReadable) {
    // JSON has no spelling for NaN or infinity. Zero is written in their place, so a record with
    // one bad number can still be read as a whole.
    EXPECT_EQ(SaveDataSerializer::ToJson(std::vector<double>{std::numeric_limits<double>::quiet_NaN(), 1.0 / 0.0}),
              "[0.0,0.0]");
}

TEST(SaveDataSerializer, WriteOnlyMembersAreWrittenButNotRead) {
    WithComputed w;
    w.a = 4;
    EXPECT_EQ(SaveDataSerializer::ToJson(w), R"({"Doubled":8,"a":4})");
    auto back = SaveDataSerializer::FromJson<WithComputed>(R"({"Doubled":100,"a":3})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->a, 3);
}

// A save made with other members still loads. The old text carries Energy 2 and LastTime 99:
// Energy is taken over, LastTime is skipped, and MaxEnergy, absent from the text, keeps its 30.
TEST(SaveDataSerializer, ReaderSkipsUnknownMembersAndKeepsDefaults) {
    EnergyData old;
    old.Energy = 2;
    old.LastTime = 99;
    auto v2 = SaveDataSerializer::FromJson<EnergyDataV2>(SaveDataSerializer::ToJson(old));
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->Energy, 2);
    EXPECT_EQ(v2->MaxEnergy, 30);

    // Nested records start from their own defaults; null lists read as empty.
    auto m = SaveDataSerializer::FromJson<Mixed>(R"({"Items":[{"ItemID":5}],"Groups":null,"Ratio":2,"Speed":1})");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Items.size(), 1u);
    EXPECT_EQ(m->Items[0], (RewardItem{5, 0, "Unknown"}));
    EXPECT_TRUE(m->Groups.empty());
    // An integer literal is accepted for a floating member; the reverse, 2.5 for an integer, is
    // refused in the next test.
    EXPECT_EQ(m->Ratio, 2.0);
    EXPECT_EQ(m->Speed, 1.0f);

    // Empty text, blank text and null mean "no record" and give an empty optional. Malformed text
    // throws instead, so callers can tell absence from damage.
    EXPECT_FALSE(SaveDataSerializer::FromJson<EnergyData>("").has_value());
    EXPECT_FALSE(SaveDataSerializer::FromJson<EnergyData>("  \n").has_value());
    EXPECT_FALSE(SaveDataSerializer::FromJson<EnergyData>("null").has_value());
}

// Reading does not convert between kinds: a quoted "5" is no integer, and 3000000000 exceeds the
// 2147483647 an int can hold. The truncated text is 12 characters long, so offset 12 is its end.
TEST(SaveDataSerializer, UnfitTextFailsWithTheMemberPath) {
    struct Case {
        const char* text;
        const char* messagePart;
    } cases[] = {
        {R"({"Energy":"5"})", "Energy: expected an integer, got string \"5\""},
        {R"({"Energy":2.5})", "Energy: expected an integer"},
        {R"({"Energy":3000000000})", "Energy: expected a number in range"},
        {R"({"Energy":1,)", "malformed JSON at offset 12"},
        {R"([1,2])", "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            SaveDataSerializer::FromJson<EnergyData>(c.text);
            // Reached when nothing was thrown; without it a reader that accepted the text would
            // pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        }
    }
    try {
        // The empty first item is valid and takes its defaults, so the failure must point at the
        // second one, index 1 counted from zero.
        SaveDataSerializer::FromJson<Mixed>(R"({"Items":[{},{"Source":1}]})");
        ADD_FAILURE();
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.path(), "Items[1].Source");
    }
    EXPECT_THROW(SaveDataSerializer::FromJson<Mixed>(R"({"Counts":{"x":1}})"), JsonReadError);
    // A key must be an integer from end to end; taking the leading 1 of "1.5" would silently merge
    // different keys.
    EXPECT_THROW(SaveDataSerializer::FromJson<Mixed>(R"({"Counts":{"1.5":1}})"), JsonReadError);
    // A float member given a number no float holds: refused, never narrowed.
    try {
        SaveDataSerializer::FromJson<Mixed>(R"({"Speed":1e300})");
        ADD_FAILURE();
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.path(), "Speed");
        EXPECT_NE(std::string(e.what()).find("in range of float"), std::string::npos) << e.what();
    }
}

TEST(SaveDataSerializer, NestingDeeperThanOneHundredFails) {
    // Builds n nodes counting the root, which is why the loop starts at 1. The root has Depth 0
    // and the last node n - 1, so chain(100) sits exactly on the limit and chain(101) is one past
    // it.
    auto chain = [](int n) {
        Node root;
        Node* cur = &root;
        for (int i = 1; i < n; ++i) {
            cur->Next = std::make_shared<Node>();
            cur->Next->Depth = i;
            cur = cur->Next.get();
        }
        return root;
    };
    EXPECT_NO_THROW(SaveDataSerializer::ToJson(chain(100)));
    try {
        SaveDataSerializer::ToJson(chain(101));
        ADD_FAILURE();
    } catch (const JsonWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("Max allowed object depth reached while trying to export from type"),
                  std::string::npos);
    }
}

class SaveDataSerializerStoreTest : public StoredSettingsFixture {};

TEST_F(SaveDataSerializerStoreTest, RecordsSurviveAReopen) {
    auto& s = SaveDataSerializer::Instance();
    PearlRushPlayer fresh = s.Load<PearlRushPlayer>("PearlRushData");
    EXPECT_TRUE(fresh == PearlRushPlayer{});
    // A key that was never stored is an ordinary first start: defaults come back and nothing is
    // logged, unlike the unreadable record further down.
    EXPECT_TRUE(engine::Log::Captured().empty());

    const PearlRushPlayer p{3, 10, true, 1, "grp", 12};
    ASSERT_TRUE(s.Save("PearlRushData", p));
    s.Save(SaveDataSerializer::PLAYER_PROPS, std::map<int64_t, int64_t>{{10001, 3}});
    // Reopening makes the following loads depend on what reached the settings and not on what the
    // store still held in memory.
    Reopen();
    EXPECT_TRUE(s.Load<PearlRushPlayer>("PearlRushData") == p);
    EXPECT_EQ(engine::Settings::GetString("grelby/player_props"), R"({"10001":3})");
    EXPECT_EQ((s.Load<std::map<int64_t, int64_t>>(SaveDataSerializer::PLAYER_PROPS)),
              (std::map<int64_t, int64_t>{{10001, 3}}));
}

TEST_F(SaveDataSerializerStoreTest, AnUnreadableRecordIsKeptAsideBeforeAFreshStart) {
    auto& s = SaveDataSerializer::Instance();
    // LastTime is valid here, yet it is lost with the rest: one bad member rejects the whole
    // record, so defaults and saved values are not mixed.
    const std::string bad = R"({"Energy":"5","LastTime":1767225600})";
    game::LocalSaveStore::Instance().Set("EnergyData", bad);
    EnergyData e = s.Load<EnergyData>("EnergyData");
    EXPECT_EQ(e.Energy, 5);  // the declared default, not the text's
    EXPECT_EQ(e.LastTime, 0);
    EXPECT_TRUE(Logged("反序列化错误: Energy: expected an integer"));
    EXPECT_TRUE(Logged("EnergyData_corrupt"));

    e.Energy = 1;
    s.Save("EnergyData", e);
    Reopen();
    // Saving over the main key leaves the copy alone, so the player's original text can still be
    // recovered after the fresh record has been stored and reloaded.
    EXPECT_EQ(game::LocalSaveStore::Instance().Get("EnergyData_corrupt", ""), bad);
    EXPECT_EQ(s.Load<EnergyData>("EnergyData").Energy, 1);
}

// With 151 nodes the writer gives up partway. Save turns that into a false result and a log
// message, and the key must not exist afterwards, not even with half a record.
TEST_F(SaveDataSerializerStoreTest, ATooDeepRecordIsNotStored) {
    Node root;
    Node* cur = &root;
    for (int i = 0; i < 150; ++i) {
        cur->Next = std::make_shared<Node>();
        cur = cur->Next.get();
    }
    EXPECT_FALSE(SaveDataSerializer::Instance().Save("Deep", root));
    EXPECT_FALSE(game::LocalSaveStore::Instance().HasKey("Deep"));
    EXPECT_TRUE(Logged("Max allowed object depth reached"));
}
