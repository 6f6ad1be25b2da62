/*
 * Tests typed values saved through engine::Settings under a key prefix, and the moment at which
 * they are flushed. Set changes the settings, and HasUnsavedChanges tells whether a flush is still
 * owed. Flushes are held back to about one a second of unscaled time, except when the game is
 * paused, loses focus or quits. The tests let time pass with Run, then call Crash and read the
 * value again to see that the flush kept it.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/framework/LocalSaveStore.h"
#include "game/support/StoredSettingsFixture.h"

using game::LocalSaveStore;

namespace {
// A plain struct the store has no form for, used to check that such a value is dropped and the
// default comes back.
struct NotStorable {
    int x = 1;
};
}  // namespace

class LocalSaveStoreTest : public StoredSettingsFixture {};

TEST_F(LocalSaveStoreTest, ValuesSurviveAReopenUnderThePrefix) {
    auto& store = LocalSaveStore::Instance();
    EXPECT_EQ(store.Get("GoldenLeagueBadge", 0), 0);
    store.Set("GoldenLeagueBadge", 3);
    store.Set("Flag", true);
    store.Set("Speed", 0.25f);
    store.Set("LastLoginData", "2026-01-01");
    store.Set("View", std::string_view("v"));
    store.Set("Big", int64_t{1767225600123});
    store.Set("Ratio", 0.1);
    Reopen();

    EXPECT_EQ(store.Get("GoldenLeagueBadge", 0), 3);
    EXPECT_EQ(engine::Settings::GetInt("grelby/GoldenLeagueBadge"), 3);
    EXPECT_TRUE(store.Get("Flag", false));
    EXPECT_EQ(engine::Settings::GetInt("grelby/Flag"), 1);
    EXPECT_EQ(store.Get("Speed", 0.0f), 0.25f);
    EXPECT_EQ(store.Get("LastLoginData", ""), "2026-01-01");
    EXPECT_EQ(store.Get("View", ""), "v");
    // A null text default answers null, not the stored text and not "".
    const char* none = nullptr;
    EXPECT_EQ(store.Get("LastLoginData", none), std::nullopt);
    EXPECT_EQ(store.Get("LastLoginData", nullptr), std::nullopt);
    EXPECT_EQ(store.Get("Missing", ""), std::optional<std::string>(""));
    // 1767225600123 does not fit in 32 bits, and the store keeps an int64_t as decimal text.
    EXPECT_EQ(engine::Settings::GetString("grelby/Big"), "1767225600123");
    EXPECT_EQ(store.Get("Big", int64_t{0}), 1767225600123);
    EXPECT_EQ(store.Get("Ratio", 0.0), 0.1);

    engine::Settings::SetInt("grelby/Flag", 2);
    EXPECT_FALSE(store.Get("Flag", true));  // true only for exactly 1
    // This key is written without the prefix, so the store must not see it.
    engine::Settings::SetInt("X", 5);
    EXPECT_FALSE(store.HasKey("X"));
    EXPECT_EQ(store.Get("X", 0), 0);

    // Setting an unsupported type leaves no key behind, so Get answers with the caller's own
    // default, 7.
    store.Set("Record", NotStorable{});
    EXPECT_FALSE(store.HasKey("Record"));
    EXPECT_EQ(store.Get("Record", NotStorable{7}).x, 7);
}

TEST_F(LocalSaveStoreTest, ThrottledWritesAreFlushedOnceTheSecondHasPassed) {
    auto& store = LocalSaveStore::Instance();
    // In the first second nothing is flushed at once...
    store.Set("A", 1);
    EXPECT_TRUE(engine::Settings::HasUnsavedChanges());
    Run(0.5f);
    EXPECT_TRUE(engine::Settings::HasUnsavedChanges());
    // ...but the pending write is flushed as soon as the second is over.
    Run(0.7f);
    // 0.5 + 0.7 = 1.2 s have passed, and no further Set was needed to trigger the flush.
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
    EXPECT_FALSE(store.hasPendingFlush());
    Crash();
    EXPECT_EQ(store.Get("A", 0), 1);

    // A write after the interval flushes at once and restarts the second.
    Run(1.0f);
    store.Set("B", 2);
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
    const float flushedAt = store.saveTime();
    // The store remembers the flush in unscaled time, the clock the next interval is measured on.
    EXPECT_FLOAT_EQ(flushedAt, static_cast<float>(engine::Time::unscaledTime()));
    Run(0.3f);
    store.Set("C", 3);  // 0.3 s later: held back
    EXPECT_TRUE(engine::Settings::HasUnsavedChanges());
    // This makes 0.3 + 0.5 = 0.8 s since B was flushed, still inside the interval. The 0.4 s below
    // bring it to 1.2 s.
    Run(0.5f);
    EXPECT_TRUE(engine::Settings::HasUnsavedChanges());
    Run(0.4f);
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
    EXPECT_GT(store.saveTime(), flushedAt + 1.0f);
    Crash();
    EXPECT_EQ(store.Get("C", 0), 3);
}

TEST_F(LocalSaveStoreTest, APausedGameStillFlushes) {
    auto& store = LocalSaveStore::Instance();
    store.Set("A", 1);
    // At scale 0 only unscaled time moves on, so an interval counted in game time would never end
    // and B would stay unsaved.
    engine::Time::SetTimeScale(0);  // pause panels stop game time
    store.Set("B", 2);
    EXPECT_TRUE(engine::Settings::HasUnsavedChanges());
    Run(1.2f);
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
    engine::Time::SetTimeScale(1);
    Crash();
    EXPECT_EQ(store.Get("B", 0), 2);
}

TEST_F(LocalSaveStoreTest, LeavingTheGameFlushesAtOnce) {
    struct Case {
        const char* name;
        void (*leave)();
    } cases[] = {
        {"pause", [] { engine::Application::SendPause(true); }},
        {"focus lost", [] { engine::Application::SendFocus(false); }},
        {"quit", [] { engine::Application::SendQuit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalSaveStore::Instance().Set(c.name, 7);
        // The write has to be pending first, otherwise Set itself could have flushed it and the
        // case would prove nothing about leaving.
        ASSERT_TRUE(engine::Settings::HasUnsavedChanges());
        c.leave();
        EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
        Crash();
        EXPECT_EQ(LocalSaveStore::Instance().Get(c.name, 0), 7);
    }
    // Coming back does not flush: nothing is written then.
    LocalSaveStore::Instance().Set("back", 1);
    engine::Application::SendPause(false);
    engine::Application::SendFocus(true);
    EXPECT_TRUE(engine::Settings::HasUnsavedChanges());
}
