#pragma once
// The cases every loader of a run-time library meets: the real library loads
// without a word; a missing library, and one that lacks the functions (zlib),
// fail with one log line naming what is missing.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

// load(soname) gives the function table, null when it fails; check looks at a loaded one.
template <class Load, class Check> void ExpectLoaderCases(Load load, const char* library, const char* missingLibrary,
                                                          const char* firstFunction, Check check) {
    engine::Log::SetCapture(true);
    struct Case {
        const char* soname;
        const char* logged;  // nullptr: loads
    };
    for (const Case& c :
         {Case{library, nullptr}, Case{missingLibrary, missingLibrary}, Case{"libz.so.1", firstFunction}}) {
        SCOPED_TRACE(c.soname);
        engine::Log::ClearCaptured();
        auto api = load(c.soname);
        if (!c.logged) {
            EXPECT_TRUE(api);
            if (api) check(*api);
            EXPECT_TRUE(engine::Log::Captured().empty());
        } else {
            EXPECT_FALSE(api);
            EXPECT_EQ(CountLogLines(c.logged), 1);
            EXPECT_EQ(engine::Log::Captured().size(), 1u);
        }
    }
    engine::Log::SetCapture(false);
}
