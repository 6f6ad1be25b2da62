// The shop on one core. Goals: the visible list from 200 packs under 100 us;
// opening the shop popup with 20 rows under 20 ms; a frame scrolling it at
// 720 x 1280 in the software renderer under 5 ms; a receipt check under
// 200 us; a store's completion to the saved grant under 20 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/JsonListWrapper.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/ResMgr.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"
#include "game/shop/ShopListView.h"
#include "game/shop/ShopUIPanel.h"
#include "platform/store/LocalStoreService.h"

using namespace engine;

namespace {

// Shared by Setup and Teardown, so a benchmark that needs game data calls Setup before it touches
// any store and Teardown as its last use of the folder. The completion benchmark also keeps its
// store's state file in this folder.
bench::GameDataFolder g_data;

void Setup() { g_data.Open("bench_shop"); }

// The purchase manager, the store services and the player data are reset while the folder is still
// open; closing comes last, so nothing they do on the way out meets a closed folder.
void Teardown() {
    game::PurchaseMgr::ResetForTests();
    platform::StoreServices::Reset();
    game::PlayerDataHub::ResetForTests();
    g_data.Close();
}

// A catalogue of n packs of all three kinds (kind i % 3 + 1), half of the bundles sold out today.
void Catalogue(int n) {
    std::string rows;
    for (int i = 1; i <= n; ++i) {
        // Pack 1 gets kind 2, pack 2 kind 3 and pack 3 kind 1, so the bundles are the multiples of
        // 3. They are the rows with a DayBuyCount of 1; the other kinds carry -1.
        const int kind = i % 3 + 1;
        rows += (i > 1 ? "," : "") + std::string("{\"GoogleItemId\":\"sku.") + std::to_string(i) +
                "\",\"ID\":" + std::to_string(i) + ",\"PackType\":" + std::to_string(kind) +
                ",\"DetailType\":1,\"TitleName\":\"Shop_Pack_Starter\",\"DiscType\":1,\"AwardImg\":\"box_1\","
                "\"BgImg\":\"bg_1\",\"DayBuyCount\":" +
                (kind == 1 ? "1" : "-1") +
                ",\"ItemGroup\":[{\"ItemID\":88888,\"ItemValue\":100},{\"ItemID\":10001,\"ItemValue\":2}]}";
    }
    // The order matters from here on: the rows go into the cache under the key ShopConfig, the
    // registry loads its shop config, then the day counts are loaded and raised, and the visible
    // list is built last.
    auto tree = game::SaveDataSerializer::ParseTree("{\"ShopConfig\":{\"ValueList\":[" + rows + "]}}");
    game::RemoteConfigCache::SetConfigValue("ShopConfig", *tree);
    game::ConfigRegistry::LoadShopConfig();
    game::PlayerDataHub::LoadShopDayBuyCounts(true);
    // Marks packs 3, 9, 15 and so on. Each is a bundle with a daily limit of 1, so a single
    // purchase uses it up. With n = 24 that is packs 3, 9, 15 and 21, which leaves the 20 listed
    // rows the popup benchmarks rely on; with n = 200 it is 33 packs.
    for (int i = 3; i <= n; i += 6) game::PlayerDataHub::AddShopDayBuyCount(i, 1, false);  // every other bundle
    // Must follow the counts above, or the list would be built as if nothing had been bought
    // today.
    game::PlayerDataHub::RefreshShopList();
}

// The render system gets a plain pointer, while the caller owns the device. The caller therefore
// has to keep the result alive while frames are drawn and set the device to nullptr before it goes
// out of scope.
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

// The reference resolution equals the software screen's 720 x 1280, so the scale comes out as 1
// and the layout is drawn at its own size.
Transform* MakeCanvas() {
    auto* go = GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    return go->transform();
}

// Makes a new panel under the canvas on each call; removing it is up to the caller.
GameObject* OpenShop(Transform* canvas) {
    GameObject* go = game::ResMgr::Instance().Load<GameObject>("Prefabs/Panel/ShopUIPanel");
    go->transform()->SetParent(canvas, false);
    auto* rt = go->rectTransform();
    // Anchors in opposite corners with both offsets at zero stretch the panel over the whole
    // canvas.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

// Texts, energy and items are brought up before the purchase service starts. Setup has to come
// first, since it opens the data folder.
void StartStores() {
    Localization::LoadTables("Texts");
    game::EnergyManager::Instance().InitEnergy(true);
    game::ItemManager::Instance().InitItem();
    game::PurchaseService::Start();
}

}  // namespace

static void BM_VisibleListFrom200Packs(benchmark::State& state) {
    Setup();
    Catalogue(200);
    // Catalogue has already built the list once, so the loop times repeated rebuilds from
    // unchanged data, not the first one.
    for (auto _ : state) game::PlayerDataHub::RefreshShopList();
    // Read before Teardown, which resets the hub that holds the list.
    state.counters["listed"] = static_cast<double>(game::PlayerDataHub::m_ProperShopList->size());
    Teardown();
}
BENCHMARK(BM_VisibleListFrom200Packs)->Unit(benchmark::kMicrosecond);

// Load, start, fill the 20 rows and draw once, then destroy.
static void BM_OpenShopWith20Rows(benchmark::State& state) {
    Setup();
    auto dev = InstallScreen();
    Catalogue(24);  // 20 listed
    StartStores();
    Transform* canvas = MakeCanvas();
    // Gives the empty canvas its first frame outside the timing, so the loop pays for the shop
    // alone.
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        GameObject* shop = OpenShop(canvas);
        // Both frames after the load count towards the opening time.
        Engine::Get().Step(1.0f / 60);
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        // The panel is destroyed at once and untimed, so the next pass opens onto an empty canvas
        // instead of drawing over older panels.
        DestroyImmediate(shop);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(game::PlayerDataHub::m_ProperShopList->size());
    Teardown();
    // The device is detached here because dev is freed when the function returns, and the render
    // system would otherwise keep a dangling pointer.
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_OpenShopWith20Rows)->Unit(benchmark::kMillisecond);

static void BM_ShopScrollFrameSoftware720x1280(benchmark::State& state) {
    Setup();
    auto dev = InstallScreen();
    Catalogue(24);
    StartStores();
    GameObject* shop = OpenShop(MakeCanvas());
    // Half a second of frames lets the opening work finish before scrolling is timed.
    Engine::Get().RunFrames(30, 1.0f / 60);
    auto* scroll = shop->transform()->Find("Panel/ScrowViewRoot/ScrollView")->gameObject()->GetComponent<ScrollRect>();
    float pos = 1;
    for (auto _ : state) {
        // Moves by a hundredth of the range per frame, from 1 down towards 0, then jumps back to
        // 1. A sweep takes about 100 frames, so the timing covers the whole list and not one
        // resting position.
        pos -= 0.01f;
        if (pos < 0) pos = 1;
        scroll->SetVerticalNormalizedPosition(pos);
        Engine::Get().Step(1.0f / 60);
    }
    state.counters["draws"] = dev->stats().drawCalls;
    // A frame without draws would be very quick, so the run is reported as an error instead of as
    // a good time.
    if (dev->stats().drawCalls == 0) state.SkipWithError("the shop drew nothing");
    Teardown();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_ShopScrollFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

static void BM_ReceiptCheck(benchmark::State& state) {
    auto keys = PackageCrypto::GenerateKeyPair();
    game::PurchaseService::SetReceiptPublicKey(keys->publicBase64);
    platform::StoreReceipt r{"LS-1", "com.bubbleshooter.coin1", 1700000000, {}};
    // Signed with the private half of the pair whose public half was registered above, so the
    // timed check works on a genuine signature.
    r.signature = PackageCrypto::Base64Encode(*PackageCrypto::Sign(keys->privatePem, r.Payload()));
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(game::PurchaseService::VerifyReceipt(r, why));
    game::PurchaseService::ResetForTests();
}
BENCHMARK(BM_ReceiptCheck)->Unit(benchmark::kMicrosecond);

// From the store's success to the grant on disk (one flush), the reports included.
static void BM_CompletionToSavedGrant(benchmark::State& state) {
    Setup();
    StartStores();
    auto keys = PackageCrypto::GenerateKeyPair();
    game::PurchaseService::SetReceiptPublicKey(keys->publicBase64);
    platform::LocalStoreScript script;
    script.answers = {"sheet"};
    script.signingKeyPem = keys->privatePem;
    script.stateFile = g_data.dir() + "/store.json";
    script.products = {{"com.bubbleshooter.coin1", "Coins", "$0.99", 0.99, "USD", true}};
    script.listSeconds = 0;
    auto store = std::make_shared<platform::LocalStoreService>(script);
    // The store has to be installed before the manager's OnInit, so that the manager starts up
    // with this scripted store. The step after it gives the zero-second product listing a frame to
    // arrive.
    platform::StoreServices::Install(store);
    game::PurchaseMgr& mgr = game::PurchaseMgr::Instance();
    mgr.OnInit();
    Engine::Get().Step(1.0f / 60);
    game::ShopItemRow row;
    row.Id = 301;
    row.ShopName = "Coins";
    row.Price = "$0.99";
    // The reward travels in the row as JSON text: 1000 of item 88888 for each completed purchase.
    row.Reward = game::JsonListWrapper::ToJsonArray(std::vector<game::RewardItem>{{88888, 1000, "ShopBuy"}});
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The success below is handed straight to the manager, not through the store, so the
        // purchase opened in the previous pass is cancelled here before a new one starts.
        store->TapCancel();
        mgr.BuyProductID("com.bubbleshooter.coin1", nullptr, row, game::PurchaseMgr::kShopOffer);
        // The counter gives each pass its own receipt id (B-1, B-2, ...), so no pass repeats an
        // order that was already granted. Building and signing it stays outside the timing.
        platform::StoreReceipt r{"B-" + std::to_string(++n), "com.bubbleshooter.coin1", 1700000000, {}};
        r.signature = PackageCrypto::Base64Encode(*PackageCrypto::Sign(keys->privatePem, r.Payload()));
        const platform::StorePurchase paid{platform::StorePurchaseState::Success, r.productId, r, "paid"};
        if ((n & 255) == 0) {}
        state.ResumeTiming();
        // The only timed call: it takes the paid purchase through to the grant.
        mgr.OnStorePurchase(paid);
    }
    Teardown();
}
BENCHMARK(BM_CompletionToSavedGrant)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
