#pragma once
// Prefabs: JSON trees of named objects with transforms and components.
//
// A node:
//   { "name": "Frame", "active": true, "layer": 5, "tag": "Untagged",
//     "rect": true,                                  // RectTransform (UI)
//     "transform": { "position": [x,y,z], "rotation": z, "scale": [x,y,z],
//                    "anchorMin": [..], "anchorMax": [..], "pivot": [..],
//                    "anchoredPosition": [..], "sizeDelta": [..] },
//     "components": [ { "type": "Image", "color": "#FFFFFFFF", ... } ],
//     "children": [ ...nodes... ] }
// A node may instead reference another prefab and override its root:
//   { "prefab": "Prefabs/Common/Button", "name": "BtnClose", "transform": {...},
//     "overrides": { "Button": { "interactable": false } }, "children": [...] }
//
// The first load builds a template tree; instantiating copies that tree.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"

namespace engine {

class GameObject;
class Transform;

class Prefab : public Asset {
public:
    // Builds the template from a parsed file; nothing (and a log line) when malformed.
    static std::shared_ptr<Prefab> FromJson(const nlohmann::json& root, const std::string& path);
    ~Prefab() override;

    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = false) const;
    const GameObject* templateRoot() const { return m_root; }

    static void RegisterLoader();  // ".prefab.json", ".prefab"

private:
    Prefab() = default;
    GameObject* m_root = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    friend struct PrefabBuilder;
};

// A scene file: { "name": "HomeScene", "objects": [ ...nodes... ] }.
class SceneAsset : public Asset {
public:
    static std::shared_ptr<SceneAsset> FromJson(const nlohmann::json& root, const std::string& path);
    const std::vector<std::shared_ptr<Prefab>>& roots() const { return m_roots; }
    static void RegisterLoader();  // ".scene.json"

private:
    std::vector<std::shared_ptr<Prefab>> m_roots;
};

}  // namespace engine
