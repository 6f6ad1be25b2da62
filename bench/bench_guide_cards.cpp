// The introduction cards of the special kinds on one core. Goals: dispatching
// any card (the step from its asset, set-up and pop-in start) under 2 ms; a
// frame of the heaviest cards (magic bottle, lava) over level 1 at 720 x 1280 in
// the software renderer under 8 ms; a loop restart under 100 µs; memory flat
// over 1,000 loops of each card (the "bytes" counter after the loops, against
// the first loop's).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFight.h"
#include "bench/BenchGameData.h"
#include "bench/BenchLevels.h"
#include "bench/BenchMain.h"
#include "bench/BenchUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/framework/PanelMgr.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideCard.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

void Setup(bool draw) {
    g_data.Open("bench_guide_cards");
    bench::FightLayer(bench::BuiltInLevel);
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    Localization::LoadTables("Texts");
    bench::PopupCanvas();
    game::ItemManager::Instance().InitItem();
    game::EnergyManager::Instance().InitEnergy(false);
    game::LevelManager::Instance().currentLevel = 1;
    bench::StartLevel(1);
    Engine::Get().RunSeconds(3.0f, 1.0f / 60);
    // The level's own guide is not what is measured.
    if (game::PanelMgr::Instance().GetPanel<game::GuidanceUIPanel>())
        game::PanelMgr::Instance().DestoryPanel<game::GuidanceUIPanel>();
    Engine::Get().Step(1.0f / 60);
}

void Teardown() {
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

game::GuidanceConfigRow Row(const std::string& emType) {
    game::GuidanceConfigRow row;
    row.ID = 900;
    row.PanelName = "GameUIPanel";
    row.TypeName = std::string();
    row.Detail = {game::GuidanceStepConfig{emType, 0, "Guide_Card_" + emType.substr(6)}};
    return row;
}

bool Show(const std::string& emType) {
    game::GuidanceUIPanel* overlay = game::GuidanceUIPanel::Instance();
    if (!overlay) return false;
    overlay->ShowGuidance(Row(emType), 1, nullptr);
    return overlay->card() != nullptr;
}

const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> out;
        for (const std::string& name : game::GuideCardRegistry::IndexNames())
            if (game::GuideCardRegistry::Get().Has(name)) out.push_back(name);
        return out;
    }();
    return kinds;
}

// Heap bytes in use.
int64_t LiveBytes() { return static_cast<int64_t>(mallinfo2().uordblks); }

}  // namespace

// Every card kind dispatched from its asset in turn; the time is per card.
static void BM_DispatchEveryCard(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) {
        for (const std::string& kind : Kinds()) {
            if (!Show(kind)) state.SkipWithError(kind.c_str());
            state.PauseTiming();
            game::PanelMgr::Instance().DestoryPanel<game::GuidanceUIPanel>();
            Engine::Get().Step(1.0f / 60);
            state.ResumeTiming();
        }
    }
    state.counters["cards"] = static_cast<double>(Kinds().size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Kinds().size()));
    Teardown();
}
BENCHMARK(BM_DispatchEveryCard)->Unit(benchmark::kMillisecond);

// A frame over level 1 with the card looping, drawn in full.
static void BM_CardFrameSoftware720x1280(benchmark::State& state, const char* kind) {
    Setup(true);
    if (!Show(kind)) state.SkipWithError("no card");
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1.0f / 60);
    }
    Teardown();
}
BENCHMARK_CAPTURE(BM_CardFrameSoftware720x1280, MagicBottle, "Anima_MagicBottle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CardFrameSoftware720x1280, Lava, "Anima_Lava")->Unit(benchmark::kMillisecond);

// One restart (set-up and the new pass) of every card kind; the time is per card.
static void BM_LoopRestartEveryCard(benchmark::State& state) {
    Setup(false);
    std::vector<std::shared_ptr<game::GuideCard>> cards;
    for (const std::string& kind : Kinds()) {
        Show(kind);
        cards.push_back(game::GuidanceUIPanel::Instance()->card());
    }
    // Each card restarts on the overlay that showed the last one: only the restart's cost counts.
    // A pass restarts from its own last step, when it has finished: the one before is done.
    game::GuidanceUIPanel* overlay = game::GuidanceUIPanel::Instance();
    for (auto _ : state)
        for (auto& card : cards) {
            overlay->m_AniSeqence.Kill(false);
            card->Restart();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cards.size()));
    Teardown();
}
BENCHMARK(BM_LoopRestartEveryCard)->Unit(benchmark::kMicrosecond);

// 1,000 loops of each card: the heap in use after them, against after the first.
static void BM_ThousandLoopsMemory(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) {
        int64_t grown = 0;
        for (const std::string& kind : Kinds()) {
            Show(kind);
            auto card = game::GuidanceUIPanel::Instance()->card();
            game::GuidanceUIPanel::Instance()->m_AniSeqence.Kill(false);
            card->Restart();
            Engine::Get().Step(1.0f / 60);
            const int64_t first = LiveBytes();
            for (int i = 0; i < 1000; ++i) {
                game::GuidanceUIPanel::Instance()->m_AniSeqence.Kill(false);
                card->Restart();
                Engine::Get().Step(1.0f / 60);
            }
            grown = std::max(grown, LiveBytes() - first);
            game::PanelMgr::Instance().DestoryPanel<game::GuidanceUIPanel>();
            Engine::Get().Step(1.0f / 60);
        }
        state.counters["max_growth_bytes"] = static_cast<double>(grown);
    }
    Teardown();
}
BENCHMARK(BM_ThousandLoopsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
