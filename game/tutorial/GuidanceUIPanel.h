#pragma once
// The guide overlay on the popup layer: shows one step of a guide row at a
// time, a click guide (GuideClickMask) or an introduction card (GuideCard).
// A step object is a direct child of the overlay named after the step's
// emType, or a copy of "Prefabs/Panel/GuidePanel/" + emType made under it.
// Steps advance through the player data hub, which ends the guide past its
// last step. Destroy lands at the end of the frame: an overlay already closing
// reads as closed, so the step after a card gets a new overlay.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/data/GuidanceConfigRow.h"
#include "game/framework/BasePanel.h"

namespace game {

class GuideCard;
class GuideClickMask;

class GuidanceUIPanel : public BasePanel {
    ENGINE_COMPONENT(GuidanceUIPanel)
public:
    using Action = std::function<void()>;
    static constexpr const char* kStepAssetFolder = "Prefabs/Panel/GuidePanel/";
    static constexpr const char* kStepAssetError = "新手引导错误：";

    GuidanceUIPanel() = default;
    GuidanceUIPanel(const GuidanceUIPanel& o) : BasePanel(o) {}
    ~GuidanceUIPanel() override;

    // The open overlay, opened on the popup layer when there is none (or it is
    // closing); null when its asset is missing.
    static GuidanceUIPanel* Instance();

    // Shows step `step` (from 1) of the row; onDone runs when the guide ends.
    void ShowGuidance(const GuidanceConfigRow& model, int step, Action onDone);
    void NextStep();
    void CloseAndNextStep();
    engine::GameObject* GetGuidPanelByName(const std::string& name) const;
    void HideAllSteps();

    // Cards (GuidanceUIPanelCards.cpp).
    void ShowGuidanceStep(engine::GameObject* stepObject, const GuidanceConfigRow& model,
                          const GuidanceStepConfig& step);
    // The start button's hide: the frame's scale set to 1, then CloseAndNextStep.
    void HideCard(engine::Transform* imgBg);
    // Click guides (GuideClickMask.cpp).
    void ShowClickGuide(engine::GameObject* stepObject, const GuidanceConfigRow& model, const GuidanceStepConfig& step);

    // Ends the guide here: the overlay closes and onDone runs; the guide stays undone.
    void CloseAndCallBack();

    // The guide in course.
    const std::optional<GuidanceConfigRow>& row() const { return m_GuidanceModel; }
    int step() const { return m_nStep; }
    // The step object shown, or null.
    engine::GameObject* stepObject() const { return m_shown.get(); }
    GuideClickMask* clickGuide() const { return m_ButClickGuid.get(); }
    const std::shared_ptr<GuideCard>& card() const { return m_card; }

    bool m_bInited = false;
    engine::Sequence m_AniSeqence;  // (sic) the card's current pass

protected:
    void OnPanelInit() override;
    void InitUIComponents() override;
    void OnPanelDestroy() override;
    void Awake() override;

private:
    void SetUp();
    // Drops the current click guide's view: its control lowered, its tweens stopped.
    void DropClickGuide();

    static engine::Ref<GuidanceUIPanel> _Instance;

    std::shared_ptr<GuideClickMask> m_ButClickGuid;
    std::map<std::string, engine::Ref<engine::GameObject>> m_mapGuidPanelDict;
    std::optional<GuidanceConfigRow> m_GuidanceModel;
    int m_nStep = 0;
    int64_t m_shownFrame = -1;
    Action m_onCallBack;
    engine::Ref<engine::GameObject> m_shown;
    std::shared_ptr<GuideCard> m_card;
};

}  // namespace game
