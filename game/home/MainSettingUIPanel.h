#pragma once
// The settings page of the main menu ("Page5"): the avatar, user id and
// version, the sound and music switches (SettingMusic), the language chooser,
// the feedback page, the profile editor, a mail to support, the compensation
// request and a hidden switch of two invisible buttons that turns debug mode
// on for testers, only while the game-service configuration enables the
// debug tools. Created and destroyed with the menu.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/net/WebResponse.h"
#include "engine/run/Scheduler.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"
#include "game/startup/GameServiceConfig.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class JsonNode;

class MainSettingUIPanel : public BasePanel {
    ENGINE_COMPONENT(MainSettingUIPanel)
public:
    static constexpr const char* kRepairPath = "/u3d/repairInfo";
    static constexpr float kRepairResetSeconds = 10.0f;
    static constexpr const char* kFeedBackPath = "Panel/FeedBackPanel";
    // Adds the frame-rate display once debug mode opens (the debug tools fill it in).
    static inline std::function<void()> addFpsDisplay;

    MainSettingUIPanel() = default;
    MainSettingUIPanel(const MainSettingUIPanel& o) : BasePanel(o) {}

    // What the complaint address is made of.
    struct ComplaintParts {
        std::string requestAddress;
        ServerEnvironment environment = ServerEnvironment::productionEnvironment;
        std::string app, uid, userId, version;
    };
    // The feedback page's address; empty without a server address.
    static std::string GetComplaintUrl();
    // Values percent-encoded; outside production the port 8081 goes into the
    // authority and the request address's path is kept.
    static std::string BuildComplaintUrl(const ComplaintParts& parts);
    // "mailto:" the address, with the subject percent-encoded.
    static std::string ContactAddress(const std::string& email, const std::string& subject);

    void InitRoleImage(EventArgs& args);
    void OnLanguageClick();
    void OnFeedBackClick();
    void OnEditDataClick();
    void OnContactClick();
    // One compensation request at a time; the button is free again when it ends (at most 10 s).
    void OnAboutUsClick();
    // A tap on hidden button 1 (left) or 2.
    void OnDebugTap(bool left);
    void OnRepairReply(const JsonNode* data);

    // Field names as the page's data names them.
    int32_t leftOnClickCount = 0, rightOnClickCount = 0;
    int32_t m_nNowImgIndex = 0;
    bool FeedBackOpen = false;
    bool aboutusreturn = false;
    engine::TimerHandle m_resetRoutine;
    engine::Ref<engine::Transform> ExBtn_language, ExBtn_feedback, ExBtn_contact, ExBtn_EditData, ExBtn_aboutus;
    engine::Ref<engine::Image> m_ImgHeadRole;
    engine::Ref<engine::Transform> Exbtn_OpenDebug_1, Exbtn_OpenDebug_2;
    engine::Ref<engine::Text> m_TxtUserId;
    engine::Ref<engine::Text> m_TxtVersion;

    void Awake() override;
    // A page of the menu, not a popup: no opening sound.
    void Start() override {}

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelDestroy() override;

private:
    void FreeRepairButton();
    engine::WebRequestId m_repairRequest = 0;
};

}  // namespace game
