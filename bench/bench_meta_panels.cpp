// The wheel and the pass on one core. Goals: opening the wheel (8 slots, 4
// boxes: the show and its first frame) under 8 ms; a frame of the turning
// wheel with its lights and pointer at 720 x 1280 in the software renderer
// under 4 ms; opening the pass with 60 rows under 15 ms; and scrolling the
// pass creating no row after the first screen (counter "rowsMade" against
// "rowsFirstScreen").

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "bench/BenchUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/rewards/PassCheckItem.h"
#include "game/rewards/PassCheckUIPanel.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/TurntableUIPanel.h"

using namespace engine;

namespace {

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

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

void SetTable(const std::string& key, const std::string& json) {
    auto tree = game::SaveDataSerializer::ParseTree("{\"" + key + "\":" + json + "}");
    game::RemoteConfigCache::SetConfigValue(key, *tree);
}

std::string WheelTable() {
    std::string rows;
    for (int i = 1; i <= 8; ++i)
        rows += Fill(R"({"ID":$0,"PackType":1,"itemGroup":[{"ItemID":88888,"ItemValue":$1}],"weight":10},)", i, i * 10);
    for (int i = 0; i < 4; ++i)
        rows += Fill(R"({"ID":$0,"PackType":2,"itemGroup":[{"ItemID":10001,"ItemValue":1}],"weight":$1},)", 100 + i,
                     (i + 1) * 50);
    rows.pop_back();
    return R"({"openLevel":1,"freeTurnCount":100000,"maxTurnCount":3,"turnTableModels":[)" + rows + "]}";
}

std::string PassTable(int rows) {
    std::string list;
    for (int i = 0; i < rows; ++i)
        list += Fill(R"({"exp":50,"level":$0,"passAwards":[{"reward":"88888,10","isAd":0},)"
                     R"({"reward":"10001,1;10002,1","isAd":0}]},)",
                     i);
    list.pop_back();
    return R"({"periods":1,"sku":"pass","openLevel":"","startTime":0,"endTime":2000000000,"passLevelConfig":[)" + list +
           "]}";
}

void Setup(bool draw) {
    g_data.Open("bench_meta_panels");
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
    Localization::LoadTables("Texts");
    bench::PopupCanvas();
    game::ItemManager::Instance().InitItem();
    SetTable("Turntable", WheelTable());
    game::PlayerDataHub::InitTurntable(true);
    SetTable("PassCheckConfig", PassTable(60));
    game::PlayerDataHub::InitPassCheck();
}

void Teardown() {
    game::RewardClaimPanel::ResetForTests();
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

}  // namespace

// The show call (a fresh panel from its asset, slots and boxes filled) and its first frame.
static void BM_OpenWheel(benchmark::State& state) {
    Setup(false);
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        game::PanelMgr::Instance().ShowPop<game::TurntableUIPanel>();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel("TurntableUIPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenWheel)->Unit(benchmark::kMillisecond);

// Mid-turn with fast lights and pointer; each frame moves the wheel on.
static void BM_TurningWheelFrameSoftware720x1280(benchmark::State& state) {
    Setup(true);
    auto* p = game::PanelMgr::Instance().ShowPop<game::TurntableUIPanel>();
    Engine::Get().RunSeconds(0.5f, 1.0f / 60);
    p->OnStartClick();
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    if (!p->isTurning) state.SkipWithError("the wheel is not turning");
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1e-4f);
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}
BENCHMARK(BM_TurningWheelFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

// The pass with 60 rows: the show and its first frame (no waiting experience).
static void BM_OpenPass60Rows(benchmark::State& state) {
    Setup(false);
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        game::PanelMgr::Instance().ShowPop<game::PassCheckUIPanel>();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel("PassCheckUIPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenPass60Rows)->Unit(benchmark::kMillisecond);

// Scrolls the 60 rows top to bottom and back; counts the row objects made.
static void BM_ScrollPass60Rows(benchmark::State& state) {
    Setup(false);
    auto* p = game::PanelMgr::Instance().ShowPop<game::PassCheckUIPanel>();
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    game::RecyclingListView* list = p->m_LoopListView.get();
    auto rows = [] {
        int n = 0;
        for (auto* item : engine::FindObjectsOfType<game::PassCheckItem>(true)) n += item != nullptr;
        return n;
    };
    const int first = rows();
    int row = 0, dir = 1;
    for (auto _ : state) {
        list->MovePanelToItemIndex(row, 0);
        Engine::Get().Step(1.0f / 60);
        row += dir;
        if (row >= 59 || row <= 0) dir = -dir;
    }
    state.counters["rowsFirstScreen"] = first;
    state.counters["rowsMade"] = rows();
    Teardown();
}
BENCHMARK(BM_ScrollPass60Rows)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
