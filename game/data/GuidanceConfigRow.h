#pragma once
// One guide of the table "Guidance" and its steps.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct GuidanceStepConfig {
    std::string emType;   // "ButClickGuid" for a click guide, else an introduction card kind
    int32_t Id = 0;       // the control a click guide points at
    std::string TipDesc;  // localization key of the step's text

    template <class V> void Fields(V& v) {
        v("emType", emType);
        v("Id", Id);
        v("TipDesc", TipDesc);
    }
};

struct GuidanceConfigRow {
    static constexpr const char* kClickGuide = "ButClickGuid";

    int32_t ID = 0;
    std::string PanelName;
    int32_t Level = 0;
    // Empty for a guide bound to a panel and level; else a board type name ("A7", "B2").
    // A row without the value counts as having a type name, hence the optional.
    std::optional<std::string> TypeName;
    std::vector<GuidanceStepConfig> Detail;

    bool HasTypeName() const { return !TypeName || !TypeName->empty(); }
    // Whether the guide opens with a card (not a click guide) and so may show again.
    bool IsReshowable() const { return !Detail.empty() && Detail.front().emType != kClickGuide; }
    bool StartsWithCard() const { return IsReshowable(); }

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("PanelName", PanelName);
        v("Level", Level);
        v("TypeName", TypeName);
        v("Detail", Detail);
    }
};

}  // namespace game
