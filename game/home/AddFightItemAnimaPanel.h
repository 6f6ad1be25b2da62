#pragma once
// The home popup after a level that earned pass experience: keys fly from
// beside the home page's pass button into it (e x f of them, 0.1 s apart), a
// double tag shows for a factor of 2 or more, the experience is credited after
// the last key and the next home popup follows. Arguments: [action next].
//
// Where the pass button is missing (no home page yet, or hidden) no key flies
// but the experience is still credited, so the next level cannot replace it.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

class TxtFlyAnima;

class AddFightItemAnimaPanel : public BasePanel {
    ENGINE_COMPONENT(AddFightItemAnimaPanel)
public:
    static constexpr float fPosFactor = 0.0078125f;  // world units per interface unit (1/128)
    static constexpr const char* kArriveEffect = "Effect/perfab/ParticleEffects/AddPassCheck";
    static constexpr const char* kKeySound = "Audios/Sound/revive3";

    // What the panel reads and credits of the pass, and where the pass button is.
    // The defaults use the player data hub and the open home page's pass button.
    struct Services {
        std::function<bool()> canGainPassExp;
        std::function<int()> fightAddExp;
        std::function<int()> fightAddExpFactor;
        std::function<void()> applyFightPassExp;
        std::function<engine::Transform*()> passButton;
    };
    static Services& services();
    static void ResetForTests();

    AddFightItemAnimaPanel() = default;
    AddFightItemAnimaPanel(const AddFightItemAnimaPanel& o) : BasePanel(o) {}

    // --- fields, in declaration order ------------------------------------------------
    std::function<void()> m_onCallBack;
    int m_nTotalCount = 0;
    engine::Ref<engine::Transform> m_ChildItem;
    engine::Ref<engine::Transform> m_Frame;

    // Keys still in flight, and the keys spawned in all.
    int KeysInFlight() const { return static_cast<int>(m_keys.size()); }
    int KeysSpawned() const { return m_spawned; }
    TxtFlyAnima* FlyingText() const { return m_text.get(); }

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void PlayPassExpKeys(std::function<void()> done);
    void SpawnPassKey(engine::Transform* target);
    void OnPassKeyArrived(engine::GameObject* key);
    void OnAnimationDone();
    // Plays "animation" once on the skeleton; done runs at its end (at once, logged, without one).
    void PlayOnce(engine::SkeletonGraphic* skel, const char* what, std::function<void()> done);
    engine::Transform* Copy(const char* child);

    engine::Vector3 m_vecFirst;
    bool m_firstSet = false;
    std::vector<engine::Ref<engine::GameObject>> m_keys;
    engine::Ref<TxtFlyAnima> m_text;
    engine::Ref<engine::Transform> m_target;
    std::function<void()> m_done;
    int m_spawned = 0;
    int m_toSpawn = 0;
    bool m_credited = false;
};

}  // namespace game
