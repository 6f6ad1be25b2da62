#pragma once
// The kinds of event card on the events page.

#include <cstdint>

namespace game {

enum class EventType : int32_t { eEventType_None = 0, eEventType_Decline = 1 };

}  // namespace game
