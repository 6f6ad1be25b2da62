#pragma once
// Singleton base for scene components (managers that need frame calls, timed
// routines or a place in the scene):
//
//   class PanelMgr : public MonoSingleton<PanelMgr> {
//       ENGINE_COMPONENT(PanelMgr)
//       ...
//   };
//
// Instance() returns the live component of that type: the one it found or made
// before, else the first active one in the scene, else a T added to the scene
// object named after the class (made when there is none), which then survives
// scene loads. Main thread only. OnInit is never called here: the owner of the
// start-up calls it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

template <typename T> class MonoSingleton : public engine::Component {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (T* live = slot.get()) return *live;
        if (T* found = engine::FindObjectOfType<T>()) {
            // With several in the scene the first found wins, silently.
            slot = found;
            return *found;
        }
        const std::string name = ClassName();
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go) go = engine::GameObject::Create(name);
        T* made = go->AddComponent<T>();
        slot = made;
        engine::DontDestroyOnLoad(go);
        return *made;
    }

    // Whether an instance is alive; never creates one.
    static bool bCheckExist() { return static_cast<bool>(Slot()); }

    virtual void OnInit() {}

    // T's class name without its namespace ("GameService").
    static std::string ClassName() {
        std::string_view n = T::StaticTypeName();
        auto colon = n.rfind("::");
        return std::string(colon == std::string_view::npos ? n : n.substr(colon + 2));
    }

    // Tests only: forget the instance (the engine reset destroys the object).
    static void ResetForTests() { Slot().reset(); }

protected:
    MonoSingleton() = default;
    MonoSingleton(const MonoSingleton&) = default;

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T>* s = new engine::Ref<T>();  // never destroyed: objects may outlive statics
        return *s;
    }
};

}  // namespace game
