/*
 * Awake resolves the UI roots and cameras into the static UILayers slots that the rest relies on.
 * Panels then open along one path: look up the key, otherwise load, attach and register, and
 * finally show. The public variants differ in the attach step, which picks the panel component.
 * Lookups also drop entries whose panel is gone, so the bulk operations walk a copy of the names.
 */
#include "game/framework/PanelMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/ResMgr.h"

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

    // Cleared up front because the branch without a fight layer assigns neither.
    UILayers::GameFightLayer.reset();
    UILayers::GameFightCamera.reset();
    if (engine::Transform* layer = FindFightLayer()) {
        UILayers::GameFightLayer = layer;
        engine::Transform* cam = layer->Find("FightCamera");
        UILayers::GameFightCamera = cam ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
        if (!UILayers::GameFightCamera) engine::Log::Error("PanelMgr: the fight layer has no \"FightCamera\" camera");
    } else {
        engine::Log::Error("PanelMgr: no object carries the board component GameLayer");
    }

    // The fight layer gets its own call because it is searched for among all transforms and need
    // not sit under this object.
    engine::DontDestroyOnLoad(gameObject());
    if (UILayers::GameFightLayer) engine::DontDestroyOnLoad(UILayers::GameFightLayer->gameObject());
}

engine::Transform* PanelMgr::FindFightLayer() {
    // By the component's type name: the board's component lives above the framework.
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
        if (t->gameObject()->GetComponentByName(kFightLayerComponent)) return t;
    return nullptr;
}

// The lambda may hold panelName by reference because attach runs before this call returns. A
// component that is not a BasePanel yields null, which makes the shared overload destroy the
// loaded object.
BasePanel* PanelMgr::ShowPanel(const std::string& panelName, engine::Transform* parent, Args args) {
    return ShowPanel(panelName, parent, std::move(args), [&panelName](engine::GameObject* go) -> BasePanel* {
        engine::Component* c = go->GetComponentByName(panelName);
        if (!c) c = go->AddComponentByName(panelName);
        auto* panel = dynamic_cast<BasePanel*>(c);
        if (c && !panel) engine::Log::Error("PanelMgr: " + panelName + " is not a panel component");
        return panel;
    });
}

// The parent matters only for a new panel; one already registered is shown where it is, even if
// the caller names another parent.
BasePanel* PanelMgr::ShowPanel(const std::string& key, engine::Transform* parent, Args args, const Attach& attach) {
    BasePanel* panel = GetPanelById(key);
    if (!panel) {
        engine::GameObject* go = CreatePanelObject(key, parent);
        if (!go) return nullptr;
        panel = attach(go);
        if (!panel) {
            // The object is not registered yet, so DestoryPanel could not reach it later.
            engine::Destroy(go);
            return nullptr;
        }
        // Registered before Show, so a lookup made while the panel is being shown finds it instead
        // of loading a second one.
        m_panelMap[key] = panel;
    }
    panel->Show(std::move(args));
    return panel;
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

// Anchors at (0,0) and (1,1) with zero offsets make the rectangle equal to its parent: under a
// 1080 by 1920 parent it is 1080 by 1920. The anchors come before the offsets because offsets are
// measured from them. The last position call keeps the resulting x and y and flattens z alone.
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

// Accepts whichever BasePanel the asset carries and never adds one, so the name need not be a
// registered component type.
BasePanel* PanelMgr::ShowPopByName(const std::string& panelName, Args args) {
    return ShowPanel(
        panelName, UILayers::s_popPanel.get(), std::move(args), [&panelName](engine::GameObject* go) -> BasePanel* {
            auto* panel = go->GetComponent<BasePanel>();
            if (!panel)
                engine::Log::Error("PanelMgr: the asset of " + panelName + " carries no panel; it is not shown");
            return panel;
        });
}

BasePanel* PanelMgr::GetPanelById(const std::string& panelName) {
    auto it = m_panelMap.find(panelName);
    if (it == m_panelMap.end()) return nullptr;
    BasePanel* p = it->second.get();
    // A panel being destroyed can still be reachable through its reference; counting it as gone
    // lets ShowPanel build a new one.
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
    // Erased by name, since the iterator would dangle if the destroy call had already led to this
    // entry being removed.
    m_panelMap.erase(panelName);
}

// Counts the children of the popup root, not registry entries, so unregistered objects placed
// there count too.
int PanelMgr::GetPopChildCount() const {
    engine::Transform* pop = UILayers::s_popPanel.get();
    if (!pop) return 0;
    int n = 0;
    for (engine::Transform* c : pop->children())
        if (!c->gameObject()->IsDestroying()) ++n;
    return n;
}

void PanelMgr::HideAllPanels() {
    // GetPanelById may erase an entry, which would break a loop running over the map itself.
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
    // Switches the component and leaves its object active.
    if (engine::Component* dispatcher = m_EventSystem->GetComponentByName("EventSystem"))
        dispatcher->SetEnabled(enable);
}

}  // namespace game
