/*
 * Sets up the hub for drawing leaderboard panels and gives the cases short ways to read what was
 * drawn. A case builds entries with List, hands them to Store and then opens a panel from its
 * asset, which creates the shared canvas on first use and runs two frames. The lists and the
 * player's own entry live in static hub data, so their helpers work only after SetUp. The lookups
 * then find texts, images and rows under a given transform.
 */
#pragma once
// The leaderboards on the hub fixture: a 720 x 1280 canvas, the game's
// components and texts, the player's own entry, and stored lists that are not
// due for download (unless a case makes them due).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/data/HubFixture.h"
#include "game/events/RankItem.h"
#include "game/events/RankUIPanel.h"
#include "game/framework/ResMgr.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemNode.h"

class RankTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        game::RegisterGameComponents();
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        // Own() reads through m_AllRankData, so the rank data is initialised before the two writes
        // below. Level 40 is far under what Other gives, which is 5000 down to 4001 for a list of
        // 1000.
        game::PlayerDataHub::InitRankData();
        Own().nikeName = "Me";
        Own().maxLevel = 40;
    }

    // Game time in small steps (the wall clock stands still).
    static void Run(float seconds) { engine::Engine::Get().RunSeconds(seconds, 0.02f); }

    static game::RankEntry& Own() { return game::PlayerDataHub::m_AllRankData->m_RankData; }
    static std::vector<game::RankEntry>& World() { return game::PlayerDataHub::m_AllRankData->WorldRankPackModels; }
    static std::vector<game::RankEntry>& Country() {
        return game::PlayerDataHub::m_AllRankData->LocalityRankPackModels;
    }
    // The index is zero-based and the rank one-based: i = 2 gives rank 3, id m-2, level 4998 and
    // 14994 stars. Levels and stars fall as i grows, so List starts out in descending order.
    static game::RankEntry Other(int i) {
        game::RankEntry e;
        e.RankNum = i + 1;
        e.mid = "m-" + std::to_string(i);
        e.nikeName = "p" + std::to_string(i);
        e.headId = i % 16;
        e.starAmount = 3 * (5000 - i);
        e.maxLevel = 5000 - i;
        return e;
    }
    // `n` other players, numbered 1 to n; the player is put in at place `ownPlace` (1-based) when above 0.
    static std::vector<game::RankEntry> List(int n, int ownPlace = 0) {
        std::vector<game::RankEntry> out;
        for (int i = 0; i < n; ++i) out.push_back(Other(i));
        if (ownPlace > 0) {
            game::RankEntry own = Own();
            // The insert needs ownPlace to be at most n + 1. List(30, 12) gives 31 entries with
            // the player at index 11; List(1000, 7) grows to 1001 and loses m-999 to the cut.
            // Renumbering comes last, so there m-6 moves from rank 7 to 8.
            out.insert(out.begin() + (ownPlace - 1), own);
            if (static_cast<int>(out.size()) > 1000) out.resize(1000);
            for (size_t i = 0; i < out.size(); ++i) out[i].RankNum = static_cast<int32_t>(i + 1);
        }
        return out;
    }
    // Both lists downloaded just now (not due).
    static void Store(std::vector<game::RankEntry> world, std::vector<game::RankEntry> country) {
        auto& data = *game::PlayerDataHub::m_AllRankData;
        data.WorldRankPackModels = std::move(world);
        data.LocalityRankPackModels = std::move(country);
        // Both times become the present, so a case that wants a download has to reset one of them
        // after this call, not before.
        data.succeedPullWorldRankTime = game::TimeFormatUtil::GetUnixSeconds();
        data.succeedPullLocalityRankTime = game::TimeFormatUtil::GetUnixSeconds();
    }

    engine::Transform* Canvas() {
        if (m_canvas) return m_canvas;
        engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {720, 1280};
        go->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        m_canvas = go->transform();
        return m_canvas;
    }
    // A panel asset under the canvas, filling it, after its first frames.
    template <class T> T* Open(const char* path) {
        engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>(path);
        if (!go) return nullptr;
        go->transform()->SetParent(Canvas(), false);
        auto* rt = go->rectTransform();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        Frames(2);
        return go->GetComponent<T>();
    }
    game::RankUIPanel* OpenPopup() { return Open<game::RankUIPanel>("Prefabs/Panel/RankUIPanel"); }
    game::MainRankUIPanel* OpenPage() { return Open<game::MainRankUIPanel>("Prefabs/Panel/MainRankUIPanel"); }

    static engine::Text* TextAt(engine::Transform* root, const char* path) {
        engine::Transform* t = root->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    static engine::Image* ImageAt(engine::Transform* root, const char* path) {
        engine::Transform* t = path[0] ? root->Find(path) : root;
        return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
    }
    static bool Shown(engine::Transform* root, const char* path) {
        engine::Transform* t = path[0] ? root->Find(path) : root;
        // A missing object reads as hidden, just like an inactive one. The flag is the object's
        // own, so a child of a hidden parent can still read as shown.
        return t && t->gameObject()->activeSelf();
    }
    // The active row named with the index, or none.
    static engine::Transform* Row(game::RankListPanel* p, int index) {
        // Inactive children are skipped even when their name matches, so a row out of use that
        // kept an old number is not returned.
        for (engine::Transform* c : p->m_Content->children())
            if (c->gameObject()->activeSelf() && c->gameObject()->name() == std::to_string(index)) return c;
        return nullptr;
    }
    static int ActiveRows(game::RankListPanel* p) {
        int n = 0;
        for (engine::Transform* c : p->m_Content->children()) n += c->gameObject()->activeSelf();
        return n;
    }
    // Scrolls the list to a content offset.
    static void ScrollTo(game::RankListPanel* p, float y) {
        auto* content = p->m_Content->AsRect();
        // The horizontal offset is kept. The change event is raised by hand after the move, so its
        // listeners get the normalized position that belongs to the new offset.
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
        p->ScrollView->onValueChanged().Invoke(p->ScrollView->normalizedPosition());
    }

    engine::Transform* m_canvas = nullptr;
};
