#pragma once
// The ball pools: one ObjectPool per resolved ball kind, each an object named
// after the kind under this one, copying "Prefabs/Ball/<Kind>Ball". Warmed once
// at launch (OnInit); balls go back with Recycle, and ResetPool takes back every
// ball still out when a level starts. Kept across scenes. Main thread only.

#include <map>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "game/board/BallType.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class ObjectPool;

class PoolManager : public MonoSingleton<PoolManager> {
    ENGINE_COMPONENT(PoolManager)
public:
    PoolManager() = default;
    PoolManager(const PoolManager& o) : MonoSingleton<PoolManager>(o) {}

    // Resolved kind -> its pool.
    std::map<BallType, engine::Ref<ObjectPool>> ballDict;

    // Every pool made and filled: 200 instances for BaseColor, 1 for each other
    // kind value (kinds sharing a pool fill it once per value). A kind without a
    // template is logged once and left empty.
    void OnInit() override;
    // The pool of the resolved kind, made (not filled) on first request.
    ObjectPool* GetPool(BallType kind);
    // Every pool takes back the balls it handed out that are still active.
    void ResetPool();
    // The resolved kind's template asset exists.
    bool HasTemplate(BallType kind);
    // Tests only: the kind reads as having no template (every kind has one).
    void ForgetTemplateForTests(BallType kind);

    // "Prefabs/Ball/" + kind name + "Ball".
    static std::string TemplatePath(BallType kind);

private:
    std::map<BallType, bool> m_hasTemplate;
};

}  // namespace game
