#pragma once
// The counters of the top bars: ItemNode shows the count of one item (coins in
// practice) or its unlimited time; EnergyNode shows the energy with its
// recovery countdown, the full label, or the unlimited-energy countdown. Both
// follow the stores' events, play a short effect when a reward lands on them,
// and offer an add button whose action depends on the owning panel.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// Writes a remaining time into the short child (under 6 characters) or the long one, hiding the other.
void ShowTimeText(engine::Text* shortText, engine::Text* longText, int32_t seconds);

class ItemNode : public engine::Component {
    ENGINE_COMPONENT(ItemNode)
public:
    // args[0] the owning panel's name, args[1] the item id (0 when missing).
    void InitItemNode(const BasePanel::Args& args);
    void PlayAddCacheAni();
    engine::Vector3 m_vecIconPosition() const;

    std::string m_strFromType;
    int32_t m_nItemID = 0;
    engine::Ref<engine::Image> m_ImgIcon;
    engine::Ref<engine::Text> m_TxtNum;
    engine::Ref<engine::Text> m_TxtTimeShort;
    engine::Ref<engine::Text> m_TxtTimeLong;
    engine::Ref<engine::Transform> m_ButtonAdd;
    bool m_IsButtonAddShow = false;

    void OnDestroy() override;

private:
    void Show(int32_t count, int32_t seconds);
    void OnItemChange(EventArgs& args);
    void OnCoinItemClaim(EventArgs& args);
};

class EnergyNode : public engine::Component {
    ENGINE_COMPONENT(EnergyNode)
public:
    void Init(const std::string& fromPanel);
    void PlayAddCacheAni();
    engine::Vector3 m_vecIconPosition() const;

    engine::Ref<engine::Image> m_ImgEnergyIcon;
    engine::Ref<engine::Text> m_TxtEnergyNum;
    engine::Ref<engine::Text> m_TxtEnergyShort;
    engine::Ref<engine::Text> m_TxtEnergyLong;
    engine::Ref<engine::Text> m_TxtEnegyFull;  // spelled as the game spells it
    engine::Ref<engine::Transform> m_BtnAdd;
    std::string m_strFromType;

    void OnDestroy() override;

private:
    void OnEnergyRecovery(EventArgs& args);
    void OnEnergyVip(EventArgs& args);
    void OnEnergyClaim(EventArgs& args);
};

}  // namespace game
