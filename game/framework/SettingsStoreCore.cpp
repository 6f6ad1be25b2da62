#include "game/framework/SettingsStoreCore.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/framework/JsonValueTypeRegistry.h"

namespace game {

std::string SettingsStoreCore::ShortTypeName(const std::type_info& t) {
    std::string name = JsonTypeName(t);
    name = name.substr(0, name.find('<'));
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

SettingsStoreCore::SettingsStoreCore(std::string name)
    : m_name(std::move(name)), m_self(std::make_shared<SettingsStoreCore*>(this)) {
    std::weak_ptr<SettingsStoreCore*> self = m_self;
    auto flushNow = [self] {
        if (auto s = self.lock()) (*s)->Save(true);
    };
    m_listeners.push_back(engine::Application::AddPauseListener([flushNow](bool paused) {
        if (paused) flushNow();
    }));
    m_listeners.push_back(engine::Application::AddFocusListener([flushNow](bool focused) {
        if (!focused) flushNow();
    }));
    m_listeners.push_back(engine::Application::AddQuitListener(flushNow));
}

SettingsStoreCore::~SettingsStoreCore() {
    for (int id : m_listeners) engine::Application::RemoveListener(id);
    if (m_timer) engine::Engine::Get().scheduler().Cancel(m_timer);
}

void SettingsStoreCore::Flush() {
    m_pending = false;
    if (!engine::Settings::Save()) engine::Log::Error(m_name + ": writing the stored settings failed");
}

void SettingsStoreCore::Save(bool force) {
    if (force) {
        Flush();
        // A forced flush starts the throttle's second too: writes right after it go out together.
        m_saveTime = static_cast<float>(engine::Time::unscaledTime());
        return;
    }
    if (static_cast<float>(engine::Time::unscaledTime()) - m_saveTime > SAVE_TIME_INTERVAL) {
        Flush();
        m_saveTime = static_cast<float>(engine::Time::unscaledTime());
    } else if (m_pending) {
        ScheduleLateFlush();
    }
}

void SettingsStoreCore::AfterWrite() {
    m_pending = true;
    Save(false);
}

void SettingsStoreCore::ScheduleLateFlush() {
    auto& scheduler = engine::Engine::Get().scheduler();
    if (m_timer && scheduler.IsPending(m_timer)) return;
    const float wait = m_saveTime + SAVE_TIME_INTERVAL - static_cast<float>(engine::Time::unscaledTime());
    std::weak_ptr<SettingsStoreCore*> self = m_self;
    // Real time: a paused game (time scale 0) must still reach the disk.
    engine::Scheduler::Options realTime;
    realTime.unscaled = true;
    m_timer = scheduler.Delay(
        nullptr, wait > 0 ? wait : 0.0f,
        [self] {
            auto s = self.lock();
            if (!s) return;
            SettingsStoreCore* core = *s;
            core->m_timer = {};
            if (core->m_pending) core->Save(false);  // not yet past the second: schedules itself again
        },
        realTime);
}

}  // namespace game
