#pragma once
// The wheel, pass and streak popups on the shop's panel fixture (loopback game
// server, local store, item stores, panel manager on a fixed clock), with a
// scripted rewarded video and helpers to tap, run frames and claim the reward popup.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shop/ShopPanelFixture.h"
#include "game/startup/ShopFrontHooks.h"

inline std::string Fill_(const std::string& s) { return s; }
inline std::string Fill_(const char* s) { return s; }
template <class T> std::string Fill_(const T& v) { return std::to_string(v); }

// Text with $0, $1, ... replaced by the values (JSON keeps its braces).
template <class... A> std::string Fill(std::string text, const A&... values) {
    const std::string parts[] = {Fill_(values)...};
    for (size_t i = sizeof...(A); i-- > 0;) {
        const std::string key = "$" + std::to_string(i);
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + parts[i].size()))
            text.replace(at, key.size(), parts[i]);
    }
    return text;
}

class MetaPanelTest : public ShopPanelTest {
protected:
    void SetUp() override {
        ShopPanelTest::SetUp();
        auto& ad = game::RewardAdHooks::Get();
        ad.isVideoReady = [this] { return videoReady; };
        ad.skipVideo = [] { return false; };
        ad.showVideo = [this](const std::string& placement, std::function<void(bool)> done) {
            placements.push_back(placement);
            if (holdVideo) heldVideos.push_back([done, this] { done(videoWatched); });
            else done(videoWatched);
            return true;
        };
        // The controller's readiness broadcast (the ad buttons) follows the scripted video.
        keptAdReady =
            std::exchange(game::ShopFrontHooks::Get().isAdReady, [] { return game::RewardAdHooks::VideoReady(); });
    }
    void TearDown() override {
        game::RewardClaimPanel::ResetForTests();
        game::RewardAdHooks::Get() = {};
        game::ShopFrontHooks::Get().isAdReady = std::move(keptAdReady);
        ShopPanelTest::TearDown();
    }
    static void Tap(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick().Invoke();
    }
    // Game time in frames of 0.02 s.
    static void Play(float seconds) { engine::Engine::Get().RunSeconds(seconds, 0.02f); }
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
    // Frames until the condition holds; false past the limit.
    template <class F> static bool Until(F&& condition, float limit = 12.0f) {
        for (float t = 0; !condition(); t += 0.02f) {
            if (t > limit) return false;
            Frames(1);
        }
        return true;
    }
    // Runs the reward popup on show to its close, opening its box first when it has one.
    static void ClaimPopup() {
        game::RewardClaimPanel* p = game::RewardClaimPanel::Current();
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 600 && !p->isClaimable(); ++i) {
            if (i == 50 && p->IsHasBox()) p->OnBoxOpenClick();
            Frames(1);
        }
        ASSERT_TRUE(p->isClaimable());
        p->ExBtn_Claim->onClick().Invoke();
        for (int i = 0; i < 600 && game::RewardClaimPanel::Current() == p; ++i) Frames(1);
        ASSERT_NE(game::RewardClaimPanel::Current(), p);
        Frames(2);
    }
    static std::string PopupSource() {
        game::RewardClaimPanel* p = game::RewardClaimPanel::Current();
        return p && !p->m_RewardList().empty() ? p->m_RewardList().front().Source : std::string();
    }

    bool videoReady = true;
    bool videoWatched = true;
    bool holdVideo = false;
    std::vector<std::function<void()>> heldVideos;
    std::vector<std::string> placements;
    std::function<bool()> keptAdReady;
};
