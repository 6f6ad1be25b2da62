#pragma once
// How clip properties reach objects. Transform properties and "alpha" on sprite
// renderers are built in; other layers add theirs (the interface kit binds "alpha"
// to its graphics).

#include <functional>
#include <string>

namespace engine {

class GameObject;

class AnimationBindings {
public:
    // Returns true when it applied the value to the object.
    using Setter = std::function<bool(GameObject* target, float value)>;
    static void Register(const std::string& property, Setter setter);
    // Applies the value through every setter of the property; false when none applied it.
    static bool Apply(GameObject* target, const std::string& property, float value);
};

}  // namespace engine
