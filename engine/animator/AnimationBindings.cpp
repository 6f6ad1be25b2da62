/*
 * Maps a property name to a list of setters and pushes sampled curve values through them onto game
 * objects. The table is built with the transform, alpha and active setters on first use, whether
 * that is a Register or an Apply. Animator::ApplyPose calls Apply for each curve whose target it
 * finds, on every pose.
 */
#include "engine/animator/AnimationBindings.h"

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

std::map<std::string, std::vector<AnimationBindings::Setter>>& Table() {
    // The map is allocated once and not deleted, so it outlives static destruction, and static
    // objects in other files can register setters whatever the initialisation order.
    static auto* t = [] {
        auto* m = new std::map<std::string, std::vector<AnimationBindings::Setter>>();
        auto local = [](int axis) {
            return [axis](GameObject* go, float v) {
                // The whole position is read back and one axis replaced, so separate x, y and z
                // curves combine instead of overwriting each other.
                Vector3 p = go->transform()->localPosition();
                (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
                go->transform()->SetLocalPosition(p);
                return true;
            };
        };
        (*m)["position.x"].push_back(local(0));
        (*m)["position.y"].push_back(local(1));
        (*m)["position.z"].push_back(local(2));
        (*m)["scale"].push_back([](GameObject* go, float v) {
            Vector3 s = go->transform()->localScale();
            // Only x and y take the value; z keeps its own scale.
            go->transform()->SetLocalScale({v, v, s.z});
            return true;
        });
        (*m)["scale.x"].push_back([](GameObject* go, float v) {
            Vector3 s = go->transform()->localScale();
            go->transform()->SetLocalScale({v, s.y, s.z});
            return true;
        });
        (*m)["scale.y"].push_back([](GameObject* go, float v) {
            Vector3 s = go->transform()->localScale();
            go->transform()->SetLocalScale({s.x, v, s.z});
            return true;
        });
        (*m)["rotation"].push_back([](GameObject* go, float v) {
            go->transform()->SetLocalRotationZ(v);
            return true;
        });
        // Alpha keys fade the object's sprites, and its interface graphics: through
        // the object's canvas group when it has one (the whole subtree fades), else
        // each graphic's own colour alpha.
        (*m)["alpha"].push_back([](GameObject* go, float v) {
            bool any = false;
            for (SpriteRenderer* r : go->GetComponents<SpriteRenderer>()) {
                r->SetAlpha(v);
                any = true;
            }
            return any;
        });
        (*m)["alpha"].push_back([](GameObject* go, float v) {
            bool any = false;
            for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
                g->SetAlpha(v);
                any = true;
            }
            // Stops here so that the fade isn't applied a second time through the graphics' own
            // colours.
            if (any) return true;
            for (Graphic* g : go->GetComponents<Graphic>()) {
                g->SetColor(g->color().WithAlpha(v));
                any = true;
            }
            return any;
        });
        (*m)["active"].push_back([](GameObject* go, float v) {
            // Values between keys count too: a curve from 0 at 0 s to 1 at 1 s switches the object
            // on at 0.5 s.
            bool on = v >= 0.5f;
            if (go->activeSelf() != on) go->SetActive(on);
            return true;
        });
        return m;
    }();
    return *t;
}

}  // namespace

void AnimationBindings::Register(const std::string& property, Setter setter) {
    // Appends, so a new setter joins the built-in ones. An empty setter is dropped because calling
    // it in Apply would throw.
    if (setter) Table()[property].push_back(std::move(setter));
}

bool AnimationBindings::Apply(GameObject* target, const std::string& property, float value) {
    if (!target) return false;
    auto it = Table().find(property);
    if (it == Table().end()) return false;
    bool any = false;
    // The setter call stands left of the || so that it runs even when an earlier one succeeded;
    // swapped, an object with both a sprite and a canvas group would fade only the sprite.
    for (auto& s : it->second) any = s(target, value) || any;
    return any;
}

}  // namespace engine
