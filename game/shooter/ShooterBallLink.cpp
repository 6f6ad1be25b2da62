/*
 * Answers what balls ask about the shooter by looking up the live objects on every call, so the
 * link keeps no state of its own. Each query copes with a missing object by returning a fixed
 * fallback. The single link object is handed to BallLinks together with its owner.
 */
#include "game/shooter/ShooterBallLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/BallLinks.h"
#include "game/board/GameLayer.h"
#include "game/board/GameUIPanelLink.h"
#include "game/shooter/EnergyRocketBallSkill.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/SkillItemIds.h"

namespace game {

namespace {

// Null when the layer, its playerController or the component is missing, so each caller tests the
// result.
PlayerController* Shooter() {
    GameLayer* layer = GameLayer::Instance.get();
    return layer && layer->playerController ? layer->playerController->GetComponent<PlayerController>() : nullptr;
}

class ShooterBallLink final : public ShooterLink {
public:
    // No shooter: nothing is collected.
    bool hasEnergyBall() override {
        PlayerController* pc = Shooter();
        return !pc || pc->hasEnergyBall;
    }
    bool isBombFull() override {
        PlayerController* pc = Shooter();
        return !pc || pc->isBombFull;
    }
    engine::Vector3 EnergyGaugePosition() override {
        // Without a gauge the answer is the zero vector; the progress image is preferred over the
        // component's own transform.
        EnergySkill* gauge = EnergySkill::Instance.get();
        if (!gauge) return {};
        return gauge->EnergyProgressImage ? gauge->EnergyProgressImage->position() : gauge->transform()->position();
    }
    std::optional<engine::Vector3> BombButtonPosition() override {
        GameUIPanelLink* ui = GameUIPanelLink::Find();
        // 10001 is SkillItemIds::SkillItem_1, the item listed for Javelin; the skill map has no
        // entry for Bomb.
        engine::Transform* but = ui ? ui->GetSkillButByID(10001) : nullptr;
        if (!but) return std::nullopt;
        return but->position();
    }
    bool IsRocketCollecting() override {
        EnergyRocketBallSkill* r = EnergyRocketBallSkill::Instance.get();
        return r && r->unLock && r->rocketFlag;
    }
    int RocketUseSkin() override {
        EnergyRocketBallSkill* r = EnergyRocketBallSkill::Instance.get();
        return r ? r->useSkin : 0;
    }
    engine::Vector3 RocketTextPosition() override {
        EnergyRocketBallSkill* r = EnergyRocketBallSkill::Instance.get();
        // Falls back in two steps: the text's position, then the skill's own, and zero without a
        // skill.
        if (!r) return {};
        if (r->huojianText) return r->huojianText->transform()->position();
        return r->transform()->position();
    }
    void OnRocketPointArrived() override {
        if (EnergyRocketBallSkill* r = EnergyRocketBallSkill::Instance.get()) r->OnPointArrived();
    }
};

}  // namespace

void InstallShooterBallLink(const engine::Object* owner) {
    // Static because BallLinks is given its address; a repeated call passes the same object with
    // the new owner.
    static ShooterBallLink link;
    BallLinks::SetShooter(&link, owner);
}

}  // namespace game
