/*
 * Runs the tour as one coroutine: the loading screen, the level and the home screen first, then
 * the remaining names in list order, with one ScreenResult slot per name. Configure has to come
 * before Start, because Start hands the slot list to the log listener and launches the routine.
 * Each stage points the listener at its slot with Record, opens its screen, waits, lets Picture
 * fill in the file and thumbnail, and points the listener at nothing again. Finish marks the run
 * as done and quits the application; Update calls it when the routine ended without getting that
 * far.
 */
#include "tools/screentour/ScreenTour.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <typeindex>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/board/LevelManager.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/home/LoadingUIPanel.h"
#include "tools/screentour/TourFixtures.h"

namespace tools {

namespace {

// The largest size_t, so the bounds check in LogTap::Add rejects it like any other index past the
// end.
constexpr size_t kNone = static_cast<size_t>(-1);
// The loading screen is pictured with its bar half full.
constexpr float kLoadingPictureFill = 0.5f;
// Long enough for the loading bar to fill (by 0.01 a frame) and the home scene to arrive.
constexpr int kMaxLoadingFrames = 600;

// The code below adds its own '/' after this folder, so "Prefabs/Panel/" has to become
// "Prefabs/Panel" first.
std::string PanelsFolder() {
    std::string folder = game::UILayers::PanelPath;
    folder.pop_back();  // no trailing '/'
    return folder;
}

// Null both without a panel manager and without the panel, so the wait loops can poll it from the
// first frame on.
game::LoadingUIPanel* LoadingPanel() {
    if (!game::PanelMgr::bCheckExist()) return nullptr;
    return game::PanelMgr::Instance().GetPanel<game::LoadingUIPanel>();
}

bool InLevel() { return game::UILayers::GameFightLayer && game::UILayers::GameFightLayer->gameObject()->activeSelf(); }

// The scene's name alone is not enough: the loading panel may still be up, or the fight layer may
// be active in that scene.
bool AtHome() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == game::LoadingUIPanel::kHomeScene && !LoadingPanel() && !InLevel();
}

// What a panel may add: children of the UI layers and objects at the scene's top.
std::vector<engine::Ref<engine::GameObject>> OpenObjects() {
    // TourPanel takes this list before and after a panel and compares the two by pointer. Refs are
    // kept because objects in the first list may be destroyed in between.
    std::vector<engine::Ref<engine::GameObject>> out;
    for (engine::Transform* layer : {game::UILayers::s_bgPanel.get(), game::UILayers::s_bgPanel2.get(),
                                     game::UILayers::s_popPanel.get(), game::UILayers::s_topPanel.get()}) {
        if (!layer) continue;
        for (engine::Transform* child : layer->children()) out.emplace_back(child->gameObject());
    }
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
        for (engine::GameObject* root : scene->rootObjects()) out.emplace_back(root);
    return out;
}

}  // namespace

// Warnings and errors go to the screen being recorded; the log may be written
// from another thread (web requests).
struct ScreenTour::LogTap {
    // Guards the members below and the slot that Add writes to.
    std::mutex mu;
    std::vector<ScreenResult>* results = nullptr;
    size_t current = kNone;
    int listener = 0;

    void Add(const std::string& message, engine::LogType type) {
        if (type == engine::LogType::Log) return;
        std::lock_guard lock(mu);
        // Drops the line when no screen is being recorded, and also after OnDestroy has cleared
        // the list pointer.
        if (!results || current >= results->size()) return;
        ScreenResult& r = (*results)[current];
        r.log.push_back(std::string(engine::LogTypeName(type)) + ": " + message);
        // A warning is kept in the log but leaves ok() true; every other type that gets here makes
        // the screen count as failed.
        if (type != engine::LogType::Warning) r.error = true;
    }
};

std::vector<std::string> ScreenTour::PanelAssetNames() {
    const std::string top = PanelsFolder();
    // The folders under the panels, from every asset folder on the search path.
    std::set<std::string> folders = {top};
    for (const std::string& root : engine::Resources::Roots()) {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::path(root) / top;
        // A search root without a panels folder is skipped; the error_code form reports a failure
        // without throwing.
        if (!std::filesystem::is_directory(base, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec))
                folders.insert(top + "/" + std::filesystem::relative(it->path(), base, ec).generic_string());
        }
    }
    // The set sorts the names and merges an asset found under several roots. Cutting top.size() +
    // 1 characters turns "Prefabs/Panel/GuidePanel/ButClickGuid" into "GuidePanel/ButClickGuid".
    std::set<std::string> names;
    for (const std::string& folder : folders)
        for (const std::string& path : engine::Resources::ListFolder(folder, std::type_index(typeid(engine::Prefab))))
            names.insert(path.substr(top.size() + 1));
    return {names.begin(), names.end()};
}

std::vector<std::string> ScreenTour::PlanScreens(const std::vector<std::string>& only) {
    // The flow's screens come first, and a panel asset of the same name is not added again, so
    // SlotIndex has one slot to find per name.
    std::vector<std::string> all = {kLoadingScreen, kLevelScreen, kHomeScreen};
    for (const std::string& name : PanelAssetNames())
        if (std::find(all.begin(), all.end(), name) == all.end()) all.push_back(name);
    if (only.empty()) return all;
    // Names that are known keep the tour's order, whatever order they were asked in; unknown ones
    // follow. Asking for "Foo" and "Home", with no asset Foo, gives Home, then Foo. A name given
    // twice is visited once.
    std::vector<std::string> chosen;
    for (const std::string& name : all)
        if (std::find(only.begin(), only.end(), name) != only.end()) chosen.push_back(name);
    for (const std::string& name : only)
        if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) chosen.push_back(name);
    return chosen;
}

void ScreenTour::Configure(std::string outDir, std::vector<std::string> screens) {
    m_outDir = std::move(outDir);
    // The slots are made here once and not added to or removed later, so indexes and references
    // into the list hold across the coroutine's waits.
    m_results.clear();
    for (std::string& name : screens) {
        ScreenResult r;
        r.name = std::move(name);
        m_results.push_back(std::move(r));
    }
}

void ScreenTour::Start() {
    m_tap = std::make_shared<LogTap>();
    m_tap->results = &m_results;
    // The listener holds only a weak pointer, so it does not keep the tap alive, and a line that
    // comes after the tap is gone is dropped.
    std::weak_ptr<LogTap> tap = m_tap;
    m_tap->listener =
        engine::Log::AddListener([tap](const std::string& message, const std::string&, engine::LogType t) {
            if (auto live = tap.lock()) live->Add(message, t);
        });
    // Started last, since the routine's first step calls Record, which needs the tap.
    m_routine = StartCoroutine(Run());
}

void ScreenTour::Update() {
    // A routine that stopped early (it threw) still ends the run.
    if (!m_finished && m_routine && !m_routine.IsRunning()) {
        // Logged before Finish, while the screen at which the routine stopped is still the current
        // one, so the line lands in its result.
        engine::Log::Error("The screen tour stopped before its end");
        Finish();
    }
}

void ScreenTour::OnDestroy() {
    if (!m_tap) return;
    engine::Log::RemoveListener(m_tap->listener);
    // Clearing the pointer under the lock means a log call already under way on another thread
    // either completes first or finds null; it cannot write into the results once they are
    // destroyed.
    std::lock_guard lock(m_tap->mu);
    m_tap->results = nullptr;
}

void ScreenTour::Record(size_t index) {
    std::lock_guard lock(m_tap->mu);
    m_tap->current = index;
}

void ScreenTour::Finish() {
    // Lines logged while the application quits belong to no screen.
    Record(kNone);
    m_finished = true;
    engine::Application::Quit();
}

size_t ScreenTour::SlotIndex(const std::string& name) const {
    for (size_t i = 0; i < m_results.size(); ++i)
        if (m_results[i].name == name) return i;
    return kNone;
}

engine::Coroutine ScreenTour::Frames(int count) {
    for (int i = 0; i < count; ++i) co_await engine::NextFrame();
}

engine::Coroutine ScreenTour::Picture(size_t index) {
    // The pixels are read only once the frame has been drawn. A failure below is logged while the
    // slot is still recorded, so it marks that screen as failed.
    co_await engine::WaitForEndOfFrame();
    ScreenResult& r = m_results[index];
    engine::PixelImage image;
    if (!engine::RenderSystem::Get().device().ReadPixels(image) || image.empty()) {
        engine::Log::Error("The screen tour cannot read the picture of " + r.name);
        co_return;
    }
    const std::string file = PictureFileName(r.name);
    std::string error;
    if (!engine::ImageCodec::SavePng(image, (std::filesystem::path(m_outDir) / file).string(), error)) {
        engine::Log::Error("The screen tour cannot write " + file + ": " + error);
        co_return;
    }
    // Set only after the file was written, so the report does not link to a picture that is
    // missing.
    r.file = file;
    r.thumbnail = Thumbnail(image);
}

engine::Coroutine ScreenTour::Run() {
    // These three stages run even when their screens were not asked for: they carry the game
    // through its launch and back home, where the panels are opened.
    co_await TourLoading();
    co_await TourLevel();
    co_await TourHome();
    for (size_t i = 0; i < m_results.size(); ++i) {
        const std::string& name = m_results[i].name;
        if (name == kLoadingScreen || name == kLevelScreen || name == kHomeScreen) continue;
        co_await TourPanel(i);
    }
    Finish();
}

// The launch opens the loading screen; it is pictured on the way home.
engine::Coroutine ScreenTour::TourLoading() {
    const size_t index = SlotIndex(kLoadingScreen);
    Record(index);
    // One count shared by the three waits below, so the stage as a whole is bounded. If the panel
    // is up at frame 40 and half full at 90, 510 frames remain for arriving.
    int frames = 0;
    while (!LoadingPanel() && frames < kMaxLoadingFrames) {
        co_await engine::NextFrame();
        ++frames;
    }
    if (game::LoadingUIPanel* panel = LoadingPanel(); panel && index != kNone) {
        m_results[index].opened = true;
        // The panel may be destroyed during the wait; the Ref then tests false, which ends the
        // loop and leaves settled false.
        engine::Ref<game::LoadingUIPanel> loading(panel);
        while (loading && loading->fillAmount() < kLoadingPictureFill && frames < kMaxLoadingFrames) {
            co_await engine::NextFrame();
            ++frames;
        }
        m_results[index].settled = static_cast<bool>(loading);
        co_await Picture(index);
    } else if (index != kNone) {
        engine::Log::Error("The loading screen did not open");
    }
    while (!AtHome() && !InLevel() && frames < kMaxLoadingFrames) {
        co_await engine::NextFrame();
        ++frames;
    }
    if (!AtHome() && !InLevel()) engine::Log::Error("The launch did not arrive home or in a level");
    Record(kNone);
}

// A fresh player's launch goes straight into level 1; another player's is
// sent there from home.
engine::Coroutine ScreenTour::TourLevel() {
    const size_t index = SlotIndex(kLevelScreen);
    if (index != kNone) {
        Record(index);
        if (!InLevel() && game::PanelMgr::bCheckExist()) {
            game::LevelManager& levels = game::LevelManager::Instance();
            // Raises a level below 1 to 1 and keeps a higher one: 0 becomes 1, 7 stays 7.
            levels.currentLevel = std::max(1, levels.currentLevel);
            game::PanelMgr::Instance().ShowFightScene(game::GameMode::MainLine, nullptr);
        }
        co_await Frames(kSettleFrames);
        m_results[index].opened = InLevel();
        m_results[index].settled = true;
        if (!InLevel()) engine::Log::Error("The level screen did not open");
        co_await Picture(index);
    }
    Record(kNone);
}

engine::Coroutine ScreenTour::TourHome() {
    const size_t index = SlotIndex(kHomeScreen);
    Record(index);
    // Not tied to the index: the level has to be left even when Home is not pictured, as the
    // panels come next.
    if (InLevel() && game::PanelMgr::bCheckExist()) game::PanelMgr::Instance().ShowMainScene(false);
    co_await Frames(kSettleFrames);
    if (index != kNone) {
        m_results[index].opened = AtHome();
        m_results[index].settled = true;
        if (!AtHome()) engine::Log::Error("The home screen did not open");
        co_await Picture(index);
    }
    Record(kNone);
}

engine::Coroutine ScreenTour::TourPanel(size_t index) {
    Record(index);
    const std::string name = m_results[index].name;
    // Taken before the panel opens; anything found afterwards that is not in this list is treated
    // as the panel's.
    std::vector<engine::Ref<engine::GameObject>> before = OpenObjects();
    engine::GameObject* opened = game::PanelMgr::bCheckExist() ? OpenPanelForTour(name) : nullptr;
    if (!opened) {
        // Adds a line only when nothing was logged, so a reason given by the opening code stays
        // the first one shown.
        if (m_results[index].log.empty()) engine::Log::Error(name + " did not open");
    } else {
        m_results[index].opened = true;
        engine::Ref<engine::GameObject> root(opened);
        int frames = 0;
        bool settled = false;
        // A panel whose animation ends at frame 40 settles at 40, an object without a BasePanel at
        // 18, and an endless animation runs out at 300 with settled still false.
        while (frames < kMaxSettleFrames) {
            co_await engine::NextFrame();
            ++frames;
            if (!root) break;
            const game::BasePanel* panel = root->GetComponent<game::BasePanel>();
            if (frames >= kSettleFrames && (!panel || !panel->isPlaying())) {
                settled = true;
                break;
            }
        }
        if (!root) engine::Log::Error(name + " closed itself before it could be pictured");
        m_results[index].settled = settled;
        co_await Picture(index);
    }
    Record(kNone);
    // Closed again: whatever it added goes.
    for (engine::Ref<engine::GameObject>& now : OpenObjects()) {
        engine::GameObject* go = now.get();
        // The tour's own object is passed over, since destroying it would end the run.
        if (!go || go == gameObject()) continue;
        bool old = std::any_of(before.begin(), before.end(), [go](auto& b) { return b.get() == go; });
        if (!old) engine::Destroy(go);
    }
    co_await Frames(2);
}

}  // namespace tools
