#pragma once
// Small helpers used all over the screens and the configuration code: one
// component of a scale or position, showing and hiding children, a deep search
// by name, render layers, image alpha and the shared grey material, lookups
// with defaults, panel arguments by position, configuration text into a model.
// Main thread only.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/framework/JsonValueTypeRegistry.h"

namespace game {

class TransformUIHelper {
public:
    // Setters of one component; a missing transform is logged and left alone.
    static void SetUniformScale(engine::Transform* t, float s);
    static void SetLocalScaleX(engine::Transform* t, float x);
    static void SetLocalScaleY(engine::Transform* t, float y);
    static void SetLocalPositionX(engine::Transform* t, float x);
    static void AddLocalPositionY(engine::Transform* t, float dy);
    static void SetPositionX(engine::Transform* t, float x);
    static void SetPositionY(engine::Transform* t, float y);

    // Child i is active exactly when i < n; every child is touched.
    static void ShowFirstChildren(engine::Transform* t, int n);
    // Nothing for a missing transform.
    static void SetChildrenActive(engine::Transform* t, bool active);
    // Deferred destroy of every direct child; nothing for a missing transform.
    static void DestroyChildren(engine::Transform* t);
    // The object and every descendant, inactive ones too.
    static void SetLayerRecursively(engine::GameObject* go, int layer);

    // Colour (r, g, b, a) with r, g, b kept; nothing for a missing image.
    static void SetImageAlpha(engine::Image* image, float a);
    // Grey: the shared grey material; otherwise the default UI material. Nothing
    // for a missing image; without the grey material the image keeps the default look.
    static void SetImageGray(engine::Image* image, bool gray);
    // "Materials/UIGray", loaded on first use and again once the engine dropped it.
    static std::shared_ptr<engine::Material> GetGrayMaterial();
    static constexpr const char* szGrayMaterialPath = "Materials/UIGray";

    // Direct children (or a path "A/B") first, then each child's subtree in child
    // order; inactive ones included; the parent itself is never compared.
    static engine::Transform* FindChildDeep(engine::Transform* parent, const std::string& name);

    // Scratch list of SetLayerRecursively; empty between calls.
    static const std::vector<engine::Transform*>& CachedTransforms() { return s_CachedTransforms; }

    // Argument `index` of a panel's show list as T; the default when the list is
    // missing or too short. An empty slot reads as null for pointer types; a value
    // of another type is logged and answered with the default.
    template <class T> static T GetArg(const std::vector<std::any>* args, int index, T defaultValue) {
        const std::any* slot = ArgAt(args, index);
        if (!slot) return defaultValue;
        const std::any& a = *slot;
        if constexpr (std::is_pointer_v<T>) {
            if (!a.has_value()) return nullptr;
        }
        if (const T* v = std::any_cast<T>(&a)) return *v;
        engine::Log::Error(engine::Format("GetArg: argument {0} is {1}, not {2}", index,
                                          a.has_value() ? JsonTypeName(a.type()) : std::string("empty"),
                                          JsonTypeNameOf<T>()));
        return defaultValue;
    }
    template <class T> static T GetArg(const std::vector<std::any>& args, int index, T defaultValue) {
        return GetArg<T>(&args, index, std::move(defaultValue));
    }

    // A configuration text as T: the member `key` when the root object has it,
    // otherwise the whole text. Nothing for empty text; failures are logged.
    template <class T> static std::optional<T> ParseListConfig(std::string_view text, std::string_view key) {
        if (text.empty()) return std::nullopt;
        try {
            if (key.empty()) return FromJsonText<T>(text);
            auto tree = ParseJsonText(text);
            if (!tree || tree->is_null()) return std::nullopt;
            if (!tree->is_object())
                throw JsonReadError(std::string("cannot look up \"") + std::string(key) + "\" in a JSON " +
                                    JsonKindName(*tree));
            const JsonNode* member = tree->Find(key);
            const JsonNode& source = member ? *member : *tree;
            if (source.is_null()) return std::nullopt;
            T out{};
            JsonValue<T>::Read(source, out);
            return out;
        } catch (const JsonReadError& e) {
            LogParseListConfigError(e.what());
        }
        return std::nullopt;
    }

    // The value under the key, or the value type's default.
    template <class Map>
    static typename Map::mapped_type GetValueOrDefault(const Map& dictionary, const typename Map::key_type& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }

    template <class T> static T ElementAtOrDefault(const std::vector<T>* list, int index) {
        if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return T{};
        return (*list)[static_cast<size_t>(index)];
    }
    template <class T> static T ElementAtOrDefault(const std::vector<T>& list, int index) {
        return ElementAtOrDefault(&list, index);
    }

    // A uniformly drawn element; the default of T for an empty list.
    template <class T>
    static T RandomItem(const std::vector<T>& list,
                        engine::RandomStream& stream = engine::Random::Stream(engine::RandomStreams::Default)) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(stream.Range(0, static_cast<int>(list.size())))];
    }

private:
    static bool Check(const engine::Transform* t, const char* op);
    static std::vector<engine::Transform*> s_CachedTransforms;
    static std::shared_ptr<engine::Material> m_garyMaterial;  // spelled as the game spells it

    // The slot at index, or nothing when the list is missing or too short.
    static const std::any* ArgAt(const std::vector<std::any>* args, int index);
    static void LogParseListConfigError(const std::string& message);
};

}  // namespace game
