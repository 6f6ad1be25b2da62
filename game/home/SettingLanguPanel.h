#pragma once
// The language chooser: one button per language its asset offers ("Btn_0"
// to "Btn_4" under "LanguBtns"), each with a flag and a tick on the current
// language. A tap switches the language at once, refreshes the pages that do
// not follow by themselves and leaves the popup open.

#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/SettingData.h"
#include "game/framework/BasePanel.h"

namespace game {

class SettingLanguPanel : public BasePanel {
    ENGINE_COMPONENT(SettingLanguPanel)
public:
    static constexpr int kSettingsPage = 4;

    SettingLanguPanel() = default;
    SettingLanguPanel(const SettingLanguPanel& o) : BasePanel(o) {}

    void Refresh();
    void Choose(LanguageType language);
    void Close();

    engine::Ref<engine::Transform> m_BgTrans;
    engine::Ref<engine::Transform> m_ExButClose;
    std::map<LanguageType, engine::Ref<engine::Transform>> m_mapLanguageButDict;
    std::function<void()> m_onCloseAction;

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    bool m_bClosing = false;
};

}  // namespace game
