/*
 * Counts frames and unscaled seconds until updateInterval is reached, then turns them into the
 * label text and starts over. Drawing is separate: while enabled, the component is a client of the
 * immediate-mode GUI, which calls OnGUI to draw the last text made. Until the first interval ends
 * that text is empty.
 */
#include "game/debug/FPS.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Property.h"
#include "engine/core/Time.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/ImmediateGui.h"

namespace game {

FPS* FPS::GetOrAdd(engine::GameObject* go) {
    if (!go) return nullptr;
    if (FPS* existing = go->GetComponent<FPS>()) return existing;
    return go->AddComponent<FPS>();
}

// 31 frames in 0.51 seconds are 60.78 per second, rounded to 61 and written as "61.00 FPS". A time
// of zero or less leaves out unchanged and avoids the division.
void FPS::Format(int frameCount, float seconds, std::string& out) {
    if (seconds <= 0) return;
    // nearbyint under the default rounding mode: halves go to the even neighbour.
    const double rate = std::nearbyint(static_cast<double>(frameCount) / static_cast<double>(seconds));
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.2f FPS", rate);
    // Assigning into the kept string reuses its storage.
    if (n > 0) out.assign(buffer, static_cast<size_t>(n < 32 ? n : 31));
}

void FPS::Start() {
    timeLeft = 0;
    m_style.fontSize = 30;
    m_style.color = engine::Color(1, 0, 0, 1);
    m_style.alignment = engine::TextAnchor::UpperLeft;
    m_style.wrap = false;
    m_style.richText = false;
    strFPSValue.reserve(32);
}

void FPS::Tick(float deltaTime) {
    timeLeft += deltaTime;
    ++frames;
    if (timeLeft >= updateInterval) {
        Format(frames, timeLeft, strFPSValue);
        // The text has just changed, so the frame is marked as visibly different.
        engine::VisibleChanges::Mark();
        timeLeft = 0;
        frames = 0;
    }
}

void FPS::Update() { Tick(engine::Time::unscaledDeltaTime()); }

void FPS::OnEnable() {
    // A nonzero id means already registered; a second client would draw the label twice.
    if (m_client) return;
    engine::Ref<FPS> self(this);
    m_client = engine::ImmediateGui::Get().AddClient([self](engine::ImmediateGui& gui) {
        if (FPS* fps = self.get()) fps->OnGUI(gui);
    });
}

void FPS::OnDisable() {
    if (m_client) engine::ImmediateGui::Get().RemoveClient(m_client);
    // Cleared so that the next OnEnable registers again.
    m_client = 0;
}

void FPS::OnGUI(engine::ImmediateGui& gui) { gui.Label(engine::Rect(40, 0, 100, 100), strFPSValue, m_style); }

void FPS::Serialize(engine::PropertyVisitor& v) {
    Component::Serialize(v);
    v.Field("updateInterval", updateInterval);
}

}  // namespace game
