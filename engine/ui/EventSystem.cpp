#include "engine/ui/EventSystem.h"

#include "engine/ui/UISystem.h"

namespace engine {

EventSystem* EventSystem::current() { return UISystem::Get().currentEventSystem(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) { return UISystem::Get().IsPointerOverUI(pointerId); }

GameObject* EventSystem::currentSelectedGameObject() const { return UISystem::Get().selectedGameObject(); }
void EventSystem::SetSelectedGameObject(GameObject* go) { UISystem::Get().SetSelectedGameObject(go); }

// Known from the first activation on, so that a disabled one still counts as "off".
void EventSystem::Awake() { UISystem::Get().RegisterEventSystem(this); }
void EventSystem::OnDestroy() { UISystem::Get().UnregisterEventSystem(this); }

void EventSystem::Serialize(PropertyVisitor& v) { v.Field("pixelDragThreshold", pixelDragThreshold); }

}  // namespace engine
