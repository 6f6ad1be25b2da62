#include "game/framework/PanelMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/ResMgr.h"

namespace game {

engine::Transform* PanelMgr::FindLayer(const std::string& name, engine::Transform* own) {
    if (engine::GameObject* go = engine::GameObject::Find(name)) return go->transform();
    // Inactive layers are found under the manager's own object.
    if (engine::Transform* t = own->FindDeep(name)) return t;
    engine::Log::Error("PanelMgr: no UI layer object \"" + name + "\"");
    return nullptr;
}

void PanelMgr::Awake() {
    // Claims the singleton slot: panels reach their manager through it.
    (void)Instance();
    engine::Transform* own = transform();
    UILayers::s_bgPanel = FindLayer("BgPnl", own);
    UILayers::s_bgPanel2 = FindLayer("BgPnl2", own);
    UILayers::s_popPanel = FindLayer("PopPnl", own);
    UILayers::s_topPanel = FindLayer("TopPnl", own);
    engine::Transform* uiCamera = FindLayer("UICamera", own);
    UILayers::ui_camera = uiCamera ? uiCamera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (uiCamera && !UILayers::ui_camera) engine::Log::Error("PanelMgr: \"UICamera\" has no camera");

    UILayers::GameFightLayer.reset();
    UILayers::GameFightCamera.reset();
    if (auto* layer = engine::FindObjectOfType<standin::GameLayer>(true)) {
        UILayers::GameFightLayer = layer->transform();
        engine::Transform* cam = layer->transform()->Find("FightCamera");
        UILayers::GameFightCamera = cam ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
        if (!UILayers::GameFightCamera) engine::Log::Error("PanelMgr: the fight layer has no \"FightCamera\" camera");
    } else {
        engine::Log::Error("PanelMgr: no object carries the board component GameLayer");
    }

    engine::DontDestroyOnLoad(gameObject());
    if (UILayers::GameFightLayer) engine::DontDestroyOnLoad(UILayers::GameFightLayer->gameObject());
}

engine::GameObject* PanelMgr::CreatePanelObject(const std::string& key, engine::Transform* parent) {
    const std::string path = std::string(UILayers::PanelPath) + key;
    engine::GameObject* go = ResMgr::Instance().Load<engine::GameObject>(path);
    if (!go) {
        engine::Log::Error("PanelMgr: no panel asset \"" + path + "\"; " + key + " is not shown");
        return nullptr;
    }
    go->transform()->SetParent(parent, true);
    go->SetName(key);
    StretchOverParent(go);
    return go;
}

void PanelMgr::StretchOverParent(engine::GameObject* go) {
    if (engine::RectTransform* rt = go->rectTransform()) {
        rt->SetAnchoredPosition({0, 0});
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        rt->SetLocalPosition({rt->localPosition().x, rt->localPosition().y, 0});
    } else {
        go->transform()->SetLocalPosition({0, 0, 0});
    }
    go->transform()->SetLocalScale({1, 1, 1});
}

BasePanel* PanelMgr::ShowPopByName(const std::string& panelName, Args args) {
    BasePanel* panel = GetPanelById(panelName);
    if (!panel) {
        engine::GameObject* go = CreatePanelObject(panelName, UILayers::s_popPanel.get());
        if (!go) return nullptr;
        panel = go->GetComponent<BasePanel>();
        if (!panel) {
            engine::Log::Error("PanelMgr: the asset of " + panelName + " carries no panel; it is not shown");
            engine::Destroy(go);
            return nullptr;
        }
        m_panelMap[panelName] = panel;
    }
    panel->Show(std::move(args));
    return panel;
}

BasePanel* PanelMgr::GetPanelById(const std::string& panelName) {
    auto it = m_panelMap.find(panelName);
    if (it == m_panelMap.end()) return nullptr;
    BasePanel* p = it->second.get();
    if (!p || p->IsDestroying()) {
        // Destroyed by someone else (a scene change): forget it.
        m_panelMap.erase(it);
        return nullptr;
    }
    return p;
}

void PanelMgr::DestoryPanel(const std::string& panelName) {
    auto it = m_panelMap.find(panelName);
    if (it == m_panelMap.end()) return;
    if (BasePanel* p = it->second.get()) engine::Destroy(p->gameObject());
    m_panelMap.erase(panelName);
}

int PanelMgr::GetPopChildCount() const {
    engine::Transform* pop = UILayers::s_popPanel.get();
    if (!pop) return 0;
    int n = 0;
    for (engine::Transform* c : pop->children())
        if (!c->gameObject()->IsDestroying()) ++n;
    return n;
}

void PanelMgr::HideAllPanels() {
    for (const std::string& name : RegisteredNames())
        if (BasePanel* p = GetPanelById(name)) p->Hide();
}

void PanelMgr::DestoryAllPanel() {
    for (const std::string& name : RegisteredNames()) DestoryPanel(name);
    m_panelMap.clear();
}

std::vector<std::string> PanelMgr::RegisteredNames() const {
    std::vector<std::string> names;
    for (auto& [name, panel] : m_panelMap) names.push_back(name);
    return names;
}

void PanelMgr::EnableUIEventSystem(bool enable) {
    if (!m_EventSystem) {
        engine::Transform* t = transform()->Find("EventSystem");
        if (!t) return;
        m_EventSystem = t->gameObject();
    }
    if (engine::Component* dispatcher = m_EventSystem->GetComponentByName("EventSystem"))
        dispatcher->SetEnabled(enable);
}

engine::GameObject* PanelMgr::ShowPanelPsdModules(const std::string& packageName, engine::Transform* parent,
                                                  const std::string& assetPath) {
    bool loaded = false;
    auto prefab = HotUpdateAssetsManager::LoadObjectTemplateSync(packageName, assetPath, loaded);
    if (!loaded) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab->templateRoot(), parent, false);
    if (!go) return nullptr;
    go->transform()->SetAsLastSibling();
    StretchOverParent(go);
    return go;
}

void PanelMgr::ShowFightScene(GameMode mode, Action exitAction) {
    GameController::mGameExitAction = std::move(exitAction);
    GameController::eGameMode = mode;
    DestoryPanel("EnterLevelPreviewPanel");
    DestoryPanel("MainMenuUIPanel");
    DestoryPanel("DeclineMainPanel");
    if (UILayers::GameFightLayer) UILayers::GameFightLayer->gameObject()->SetActive(true);
    if (mode == GameMode::MainLine) {
        if (standin::PearlRushOpenAndSignedUp()) standin::PearlRushEnterLevel();
        if (standin::VenomRaceIsRunning()) standin::VenomRaceStashCurrentLevel();
        PlayerDataHub::OnEnergyRocketLevelStart();
    }
    standin::ShowGameUIPanel();
    GameEventBus::Instance().Send("RetryGame", LevelManager::Instance().currentLevel);
    GameController::Instance().OnChangeScene(GameSceneKind::Game);
}

void PanelMgr::ShowMainScene(bool homeFromWin) {
    GameController::bHomeFromWin = homeFromWin;
    DestoryPanel("GameUIPanel");
    standin::ShowMainMenuUIPanel();
    if (UILayers::GameFightLayer) UILayers::GameFightLayer->gameObject()->SetActive(false);
    GameController::Instance().OnChangeScene(GameSceneKind::Home);
    if (GameController::mGameExitAction) {
        Action run = GameController::mGameExitAction;  // kept: the next level entry replaces it
        run();
    }
}

}  // namespace game
