#pragma once
// The in-game log console: an overlay of the latest log lines over the whole
// screen, kept from its creation on. It stays hidden by its canvas group
// (transparent, letting every click through) until Show; its close button
// hides it again. One per process, a root object found by its path.

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class LogConsole : public engine::Component {
    ENGINE_COMPONENT(LogConsole)
public:
    static constexpr size_t kLines = 14;
    static constexpr size_t kLineLength = 160;

    // Where the console's object is looked for (a root object's name or path).
    static std::string& ConsolePath();
    // The console at its path, made (hidden) when there is none.
    static LogConsole* FindOrCreate();

    LogConsole() = default;
    LogConsole(const LogConsole&) : engine::Component() {}

    void Show();
    void Hide();
    bool isShown() const;
    // The kept lines, oldest first.
    std::string Joined() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Add(const std::string& line);

    std::array<std::string, kLines> m_lines;
    size_t m_next = 0, m_count = 0;
    bool m_dirty = false;
    int m_listener = 0;
    engine::Ref<engine::CanvasGroup> m_group;
    engine::Ref<engine::Text> m_text;
};

}  // namespace game
