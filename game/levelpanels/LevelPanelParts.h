#pragma once
// What the level's panels share: finding their named parts (a missing one is
// logged once and reads as absent), texts by key, the loss warning pages of the
// pause and revive panels, and the strip that slides between those pages.

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::levelpanels {

// The component T on root/path; absent (logged once per panel and path) when missing.
template <class T> engine::Ref<T> Part(const char* panel, engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c)
        engine::WarnOnce(engine::Format("{0} part {1}", panel, path),
                         engine::Format("{0}: no part \"{1}\"", panel, path));
    return engine::Ref<T>(c);
}
engine::Transform* Node(const char* panel, engine::Transform* root, const std::string& path);

void SetShown(engine::Transform* t, bool on);
inline void SetShown(engine::Component* c, bool on) { SetShown(c ? c->transform() : nullptr, on); }
void SetText(engine::Text* text, const std::string& value);
void SetText(engine::Transform* root, const std::string& path, const std::string& value);
inline std::string Tr(const std::string& key) { return engine::Localization::GetTranslation(key); }
// Binds a button's click to a member of a live panel.
template <class P> void Bind(engine::Button* button, P* panel, void (P::*fn)()) {
    if (!button) return;
    button->onClick().AddListener([ref = engine::Ref<P>(panel), fn] {
        if (P* p = ref.get()) (p->*fn)();
    });
}

// Which loss warnings a failed attempt shows: the heart, the win streak, the race or rocket.
struct LossWarnings {
    bool heart = false;
    bool winInRow = false;
    int32_t winInRowProgress = 0;
    bool raceOrRocket = false;
    bool raceRunning = false;
    bool rocketAtTop = false;
    int32_t raceReduceLevel = 0;
    // From the energy, the win streak, the game mode, the race and the rocket now.
    static LossWarnings Now();
};
// Destroys at once the pages of the strip that are not needed ("HeartRoot",
// "WinInRowRoot", "VenomRaceEnergyRocket"), then writes the texts of those left.
void PruneAndFillTipPages(engine::Transform* strip, const LossWarnings& w);

// The strip of pages one page width apart: page k shows at local x = -k × width.
class PageStrip {
public:
    void Reset(engine::Transform* strip);
    // Slides to the next page when one is left (true); false at the last page.
    bool Next(engine::Object* owner);
    bool moving() const { return m_moving; }
    int current() const { return m_current; }
    int total() const { return m_total; }
    float width() const { return m_width; }

private:
    engine::Ref<engine::Transform> m_strip;
    int m_current = 0;
    int m_total = 0;
    float m_width = 0;
    bool m_moving = false;
};

}  // namespace game::levelpanels
