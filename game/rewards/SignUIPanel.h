#pragma once
// The daily sign-in popup: seven day cells (signed ones marked, today's
// glowing, later ones showing their icons without amounts). Either button signs
// the day and hands its rewards out through the reward popup; when that closes
// the sign-in closes and runs its close action. Arguments: [close action].
//
// The day's row is looked up before the day is signed: without one, or when
// the sign-in is refused, the popup closes without a reward instead of staying
// up with no way out. After a claim the buttons wait for the reward popup, and
// the close action runs once.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/SignInData.h"
#include "game/framework/BasePanel.h"

namespace game {

class ButtonEx;

class SignUIPanel : public BasePanel {
    ENGINE_COMPONENT(SignUIPanel)
public:
    static constexpr const char* kGlowEffect = "Effect/perfab/bubble_shooter/Ef_backGlow_Ui";
    static constexpr const char* kSource = "SignIn";
    static constexpr int kDays = 7;

    enum class CellState { Signed, Claimable, Later };
    static CellState StateOf(int day, int signedDays);
    // The localization term of a cell's day label.
    static std::string DayTerm(int day, CellState state, bool redraw);

    SignUIPanel() = default;
    SignUIPanel(const SignUIPanel& o) : BasePanel(o), PathFormat(o.PathFormat) {}

    std::string PathFormat;  // set in the asset, not read
    engine::Ref<engine::Transform> m_Frame;
    std::map<int, engine::Ref<engine::Transform>> m_mapRewardTrans;
    std::function<void()> m_onCallBack;

    void Claim();
    void Close();
    bool IsClaimed() const { return m_claimed; }

    void Awake() override;
    void Serialize(engine::PropertyVisitor& v) override;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void DrawCell(int day, engine::Transform* cell, bool redraw);
    static void DrawIcon(engine::Transform* icon, const RewardItem& reward, float scale, bool withAmount);
    bool m_claimed = false;
    bool m_closing = false;
};

}  // namespace game
