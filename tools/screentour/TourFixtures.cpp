#include "tools/screentour/TourFixtures.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/GuidanceConfigRow.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/fight/GamePreviewPropsPanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ResMgr.h"
#include "game/framework/UILayers.h"
#include "game/shop/BuyItemUIPanel.h"
#include "game/tutorial/GuidanceUIPanel.h"

namespace tools {

namespace {

constexpr const char* kGuideStepFolder = "GuidePanel/";

// The first guide of the game's table with a step of that kind (any kind when
// empty), cut to that one step.
std::optional<game::GuidanceConfigRow> FirstGuideStep(const std::string& emType) {
    auto rows = game::ConfigRegistry::GetGuidanceModel();
    if (!rows) return std::nullopt;
    for (const game::GuidanceConfigRow& row : *rows) {
        for (const game::GuidanceStepConfig& step : row.Detail) {
            if (!emType.empty() && step.emType != emType) continue;
            game::GuidanceConfigRow one = row;
            one.Detail = {step};
            return one;
        }
    }
    return std::nullopt;
}

// The guide overlay showing one step of the given kind: the overlay as the
// first guide of a fresh player shows it, or one step of a guide of that kind.
engine::GameObject* OpenGuideStep(const std::string& emType) {
    std::optional<game::GuidanceConfigRow> row = FirstGuideStep(emType);
    if (!row) {
        // No guide of the table uses the kind: the step alone, without a text.
        row.emplace();
        row->Detail = {game::GuidanceStepConfig{emType, 0, ""}};
    }
    game::GuidanceUIPanel* overlay = game::GuidanceUIPanel::Instance();
    if (!overlay) return nullptr;
    overlay->ShowGuidance(*row, 1, nullptr);
    // A step whose asset is missing closes the overlay (and logs why).
    overlay = game::PanelMgr::Instance().GetPanel<game::GuidanceUIPanel>();
    return overlay && overlay->stepObject() ? overlay->gameObject() : nullptr;
}

// A part kept in a folder under the panels (not a panel of its own): placed
// over the popup layer as is.
engine::GameObject* OpenPart(const std::string& name) {
    engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>(game::UILayers::PanelPath + name);
    if (!go) return nullptr;
    go->transform()->SetParent(game::UILayers::s_popPanel.get(), false);
    if (engine::RectTransform* rt = go->rectTransform()) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    return go;
}

}  // namespace

engine::GameObject* OpenPanelForTour(const std::string& name) {
    // The overlay with a card (a click guide outside its level skips itself);
    // the click-guide step as its asset lays it out.
    if (name == game::PanelMgr::KeyOf<game::GuidanceUIPanel>()) return OpenGuideStep("Anima_Bomb");
    if (name.rfind(kGuideStepFolder, 0) == 0 && name != std::string(kGuideStepFolder) + "ButClickGuid")
        return OpenGuideStep(name.substr(std::string(kGuideStepFolder).size()));
    if (name.find('/') != std::string::npos) return OpenPart(name);
    game::BasePanel::Args args;
    // The booster popup sells the first booster, as a skill button would ask for it.
    if (name == game::PanelMgr::KeyOf<game::BuyItemUIPanel>()) args = {int32_t{10001}, std::function<void()>()};
    // The start preview of level 3, as the home page's play button opens it.
    if (name == game::PanelMgr::KeyOf<game::EnterLevelPreviewPanel>()) args = {int32_t{3}, std::function<void()>()};
    game::BasePanel* panel = game::PanelMgr::Instance().ShowPopByName(name, std::move(args));
    // The props panel brings three boosters in, as a level start hands them over.
    if (auto* props = dynamic_cast<game::GamePreviewPropsPanel*>(panel))
        props->SetCallBack(3, nullptr, {{20001, true, 0}, {20004, true, 0}, {20005, true, 0}});
    return panel ? panel->gameObject() : nullptr;
}

}  // namespace tools
