#pragma once
// How clip properties reach objects. Transform properties and "alpha" (sprite
// renderers, and interface graphics: the object's canvas group when it has one,
// else each graphic's colour) are built in; other layers may add theirs.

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
