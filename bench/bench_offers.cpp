// The offer panels on one core. Goals: opening each panel (load, start, first
// drawn frame) under 10 ms; a frame of the streak's claim shift at 720 x 1280
// in the software renderer under 5 ms; the piggy bank's RefreshView under
// 200 us; one second of countdown broadcasts with all four panels open under 50 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/ResMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/rewards/ItemManager.h"
#include "game/shop/PiggyBankPanel.h"
#include "game/shop/PurInRowUIPanel.h"
#include "game/shop/PurchaseService.h"

using namespace engine;

namespace {

// Times the offer panels by building a player state in which the offers are running and then
// stepping the engine over panels placed under a canvas. Setup fills the config cache and the
// player data hub, OpenPanel attaches a prefab, and Engine::Step gives it its frames. The config
// and hub are shared by the whole process, so each benchmark opens its panels between Setup and
// Teardown. Two of the benchmarks draw through a software device that they own for the length of
// the run; the other two install none.
bench::GameDataFolder g_data;

void Table(const std::string& key, const std::string& json) {
    // The value is wrapped under its own key, so Table("MegaSale", "{...}") stores a tree of the
    // form {"MegaSale":{...}}. The parse result is dereferenced at once, so json must be a valid
    // JSON value.
    auto tree = game::SaveDataSerializer::ParseTree("{\"" + key + "\":" + json + "}");
    game::RemoteConfigCache::SetConfigValue(key, *tree);
}

// All four offers running: a streak of 200 steps, a bank at 700 of 1000, a sale, the remove-ads offer.
void Setup() {
    g_data.Open("bench_offers");
    Localization::LoadTables("Texts");
    game::ItemManager::Instance().InitItem();
    game::PurchaseService::Start();
    game::PlayerDataHub::LoadPassedLevels();
    // The tables below use an open level of 1, and ten passed levels put the player beyond it.
    game::PlayerDataHub::MarkLevelsPassedUpTo(10);
    // The streak's window runs from a minute ago to a day ahead, so it is open from the first
    // frame and does not close during a run.
    const int64_t now = game::TimeFormatUtil::GetUnixSeconds();
    std::string steps;
    // Odd steps get an empty sku and even ones a product: step 1 has "", step 2 has the purinrow1
    // id. The comma goes before each step but the first, which keeps the array valid.
    for (int i = 1; i <= 200; ++i)
        steps += (i > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"sku\":\"" +
                 (i % 2 ? "" : "com.bubbleshooter.purinrow1") + "\",\"rewards\":\"10001,2;30001,150\"}";
    Table("PurchaseInRow", "{\"periods\":1,\"startTime\":" + std::to_string(now - 60) + ",\"endTime\":" +
                               std::to_string(now + 86400) + ",\"openLevel\":\"1\",\"RewardList\":[" + steps + "]}");
    Table("PiggyBank", R"({"OpenLevel":1,"VanishTime":86400,"ShowLevelInterval":2,"LoopMaxLevel":true,
        "RewardList":[{"GoogleItemId":"com.bubbleshooter.piggy1","Id":1,"CoinExChange":[10,20,30],"CoinList":[100,500,1000]}]})");
    Table("MegaSale", R"({"GoogleItemId":"com.bubbleshooter.megasale","OpenLevel":1,"LastTime":3600,
        "ItemGroup":[{"ItemID":88888,"ItemValue":500},{"ItemID":10001,"ItemValue":3}]})");
    game::PlayerDataHub::InitPurchaseInRow();
    game::PlayerDataHub::InitPiggyBank(false);
    game::PlayerDataHub::InitMegaSale(false);
    game::PlayerDataHub::LoadRemoveAdConfig();
    // This needs the data object, so it follows InitPiggyBank. 700 lies between the last two
    // CoinList values, 500 and 1000, so the bank is neither empty nor full.
    game::PlayerDataHub::m_PiggyBankData->m_nCoin = 700;
}

void Teardown() {
    game::PlayerDataHub::ResetForTests();
    g_data.Close();
    // The render system was given a bare pointer, and the benchmark's unique_ptr deletes the
    // device right after this returns, so it is detached here.
    RenderSystem::Get().SetDevice(nullptr);
}

// The caller owns the returned device and must hold it while frames are drawn; letting it go early
// would leave the render system with a dangling pointer.
std::unique_ptr<SdlRenderDevice> InstallScreen() {
    InstallSdlGraphics();
    auto dev = SdlRenderDevice::CreateSoftware(720, 1280);
    RenderSystem::Get().SetDevice(dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
    return dev;
}

Transform* MakeCanvas() {
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The same size as the device from InstallScreen, so there the canvas scale is 1.
    scaler->referenceResolution = {720, 1280};
    return go->transform();
}

GameObject* OpenPanel(Transform* canvas, const std::string& name) {
    GameObject* go = game::ResMgr::Instance().Load<GameObject>("Prefabs/Panel/" + name);
    go->transform()->SetParent(canvas, false);
    auto* rt = go->rectTransform();
    // Anchors at opposite corners with zero offsets stretch the panel over the whole canvas,
    // whatever size the prefab was saved with.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

// The benchmark argument indexes this array, so its length and the DenseRange(0, 4) below, which
// includes both ends, have to change together.
const char* const kPanels[] = {"PurInRowUIPanel", "PiggyBankPanel", "PiggyBankAddAnimTip", "MegaSaleUIPanel",
                               "RemoveAdPanel"};

}  // namespace

// Load, start, bind and draw once, then destroy.
static void BM_OpenOfferPanel(benchmark::State& state) {
    Setup();
    auto dev = InstallScreen();
    Transform* canvas = MakeCanvas();
    // The canvas and camera get their first frame here, outside the timing.
    Engine::Get().Step(1.0f / 60);
    const std::string name = kPanels[state.range(0)];
    state.SetLabel(name);
    for (auto _ : state) {
        GameObject* panel = OpenPanel(canvas, name);
        // The panel's first frame belongs to the measured time: loading alone would leave out its
        // start and its drawing.
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        // Removed at once and off the clock, so the next pass opens its panel on an empty canvas.
        DestroyImmediate(panel);
        state.ResumeTiming();
    }
    // A frame that draws nothing would look very fast, so such a run is reported as an error.
    if (dev->stats().drawCalls == 0) state.SkipWithError("nothing drawn");
    Teardown();
}
BENCHMARK(BM_OpenOfferPanel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Frames while the rows shrink, move up and the next step comes in.
static void BM_ClaimShiftFrameSoftware720x1280(benchmark::State& state) {
    Setup();
    auto dev = InstallScreen();
    GameObject* go = OpenPanel(MakeCanvas(), "PurInRowUIPanel");
    Engine::Get().RunFrames(10, 1.0f / 60);
    auto* panel = go->GetComponent<game::PurInRowUIPanel>();
    int64_t frames = 0;
    for (auto _ : state) {
        if (!panel->m_bShifting) {
            state.PauseTiming();
            // Restarts the shift as soon as the last one has ended, with the clock stopped, so the
            // timed frames fall inside a shift and not on a resting panel.
            panel->PlayClaimShift(panel->m_nFirstStepId);
            state.ResumeTiming();
        }
        Engine::Get().Step(1.0f / 60);
        ++frames;
    }
    state.counters["step"] = panel->m_nFirstStepId;
    if (dev->stats().drawCalls == 0) state.SkipWithError("nothing drawn");
    Teardown();
}
BENCHMARK(BM_ClaimShiftFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

static void BM_PiggyBankRefreshView(benchmark::State& state) {
    Setup();
    GameObject* go = OpenPanel(MakeCanvas(), "PiggyBankPanel");
    // One frame first, so that the timed RefreshView calls work on a panel that has already
    // started.
    Engine::Get().Step(1.0f / 60);
    auto* panel = go->GetComponent<game::PiggyBankPanel>();
    for (auto _ : state) panel->RefreshView();
    Teardown();
}
BENCHMARK(BM_PiggyBankRefreshView)->Unit(benchmark::kMicrosecond);

// What the three countdowns send each second, with all four panels listening.
static void BM_CountdownSecondAllFourOpen(benchmark::State& state) {
    Setup();
    Transform* canvas = MakeCanvas();
    for (const char* name : {"PurInRowUIPanel", "PiggyBankPanel", "MegaSaleUIPanel", "RemoveAdPanel"})
        OpenPanel(canvas, name);
    Engine::Get().Step(1.0f / 60);
    // One pass stands for one second of countdowns. There is no Step in the loop, so only work
    // done during the three calls themselves is counted, not any layout or drawing that follows
    // from it.
    for (auto _ : state) {
        game::PlayerDataHub::DispatchPurInRowMsg();
        game::PlayerDataHub::NotifyPiggyBankState();
        game::PlayerDataHub::DispatchMegaSaleMsg();
    }
    Teardown();
}
BENCHMARK(BM_CountdownSecondAllFourOpen)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
