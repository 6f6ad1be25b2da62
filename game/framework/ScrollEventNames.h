#pragma once
// Event names on GameEventBus raised by scroll views and by the language switch.

namespace game {

struct ScrollEventNames {
    static constexpr const char* ScrollViewOnBeginDrag = "ScrollViewOnBeginDrag";
    static constexpr const char* ScrollViewOnEndDrag = "ScrollViewOnEndDrag";
    static constexpr const char* LanguageTypeChanged = "LanguageTypeChanged";
};

}  // namespace game
