#pragma once
// The one place through which every page and popup is opened, found, hidden
// and destroyed. A panel is a BasePanel loaded from "Prefabs/Panel/" + its
// class name and placed under a layer root; the registry keys panels by class
// name. There is no stack: callers open and close panels explicitly, and the
// draw order is the child order under a root. Also switches the UI between the
// home screen and a level. Lives on "GameUI". Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameMode.h"
#include "game/framework/MonoSingleton.h"
#include "game/framework/UILayers.h"

namespace game {

class PanelMgr : public MonoSingleton<PanelMgr> {
    ENGINE_COMPONENT(PanelMgr)
public:
    using Args = BasePanel::Args;
    using Action = std::function<void()>;
    // The board's scene component that marks the fight layer.
    static constexpr const char* kFightLayerComponent = "GameLayer";

    PanelMgr() = default;
    // A copy starts with an empty registry: the panels belong to the original.
    PanelMgr(const PanelMgr& o) : MonoSingleton<PanelMgr>(o) {}

    void Awake() override;

    // The registered panel, or a new one from its asset under the parent; then
    // shown with the arguments. Nothing (and a log line) when the asset is missing.
    template <class T> T* ShowPanel(engine::Transform* parent, Args args = {}) {
        BasePanel* panel = ShowPanel(KeyOf<T>(), parent, std::move(args), [](engine::GameObject* go) -> BasePanel* {
            T* typed = go->GetComponent<T>();
            return typed ? typed : go->AddComponent<T>();
        });
        return dynamic_cast<T*>(panel);
    }
    // The same by class name: the panel component comes from the asset, or is
    // added by its registered type name.
    BasePanel* ShowPanel(const std::string& panelName, engine::Transform* parent, Args args = {});
    template <class T> T* ShowPop(Args args = {}) { return ShowPanel<T>(UILayers::s_popPanel.get(), std::move(args)); }
    // A popup known by name only (its class may be built later): the registered
    // panel, or a new one from its asset on the popup layer, shown. Null (logged)
    // when there is no asset or it carries no panel.
    BasePanel* ShowPopByName(const std::string& panelName, Args args = {});
    template <class T> void HidePanel() {
        if (BasePanel* p = GetPanelById(KeyOf<T>())) p->Hide();
    }
    // "Destory" is the game's own spelling, kept on purpose (also DestoryAllPanel).
    template <class T> void DestoryPanel() { DestoryPanel(KeyOf<T>()); }
    void DestoryPanel(const std::string& panelName);
    BasePanel* GetPanelById(const std::string& panelName);
    template <class T> T* GetPanel() { return dynamic_cast<T*>(GetPanelById(KeyOf<T>())); }

    // Open popups and module panels.
    int GetPopChildCount() const;
    void HideAllPanels();
    void DestoryAllPanel();
    // Switches all UI input; nothing without an "EventSystem" child.
    void EnableUIEventSystem(bool enable);

    // A new, unregistered instance of a module panel from its asset package,
    // stretched over the parent as its last child; nothing when missing.
    engine::GameObject* ShowPanelPsdModules(const std::string& packageName, engine::Transform* parent,
                                            const std::string& assetPath);

    // Into a level: home panels go, the fight layer shows, "RetryGame" is sent.
    void ShowFightScene(GameMode mode, Action exitAction);
    // Back home: the in-level display goes, the home menu opens, the exit action runs.
    void ShowMainScene(bool homeFromWin);
    // These two and ShowPanelPsdModules drive the run (the controller, the level
    // holder, the live events, the asset packages): they are defined with the
    // start-up, in game/startup/PanelMgrSceneSwitch.cpp.

    std::vector<std::string> RegisteredNames() const;

    // The registry key of a panel class: its name without the namespace.
    template <class T> static std::string KeyOf() { return BasePanel::KeyOfTypeName(T::StaticTypeName()); }

private:
    using Attach = std::function<BasePanel*(engine::GameObject*)>;
    BasePanel* ShowPanel(const std::string& key, engine::Transform* parent, Args args, const Attach& attach);
    engine::GameObject* CreatePanelObject(const std::string& key, engine::Transform* parent);
    static void StretchOverParent(engine::GameObject* go);
    static engine::Transform* FindFightLayer();
    static engine::Transform* FindLayer(const std::string& name, engine::Transform* own);

    std::map<std::string, engine::Ref<BasePanel>> m_panelMap;
    engine::Ref<engine::GameObject> m_EventSystem;
};

}  // namespace game
