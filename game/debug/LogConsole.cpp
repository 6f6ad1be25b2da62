/*
 * Collects log messages in a fixed ring of lines and shows them as one text block. Awake builds
 * the background, text and close button, hides the console and then subscribes to the log. Each
 * message goes through Add, which marks the text stale; Update rebuilds it while the console is
 * shown. Hiding changes just the canvas group, so collecting goes on in the background.
 */
#include "game/debug/LogConsole.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr int kSortingOrder = 30000;  // over every panel layer
}

// Returns a reference, so the path can be changed; both the search and the creation in
// FindOrCreate use it.
std::string& LogConsole::ConsolePath() {
    static std::string path = "LogConsole";
    return path;
}

LogConsole* LogConsole::FindOrCreate() {
    if (engine::GameObject* go = engine::GameObject::Find(ConsolePath()))
        if (auto* console = go->GetComponent<LogConsole>()) return console;
    engine::GameObject* go = engine::GameObject::CreateUI(ConsolePath());
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    go->rectTransform()->SetSizeDelta({720, 1280});
    engine::DontDestroyOnLoad(go);
    // Added last, so the canvas and the size are in place before Awake builds the children.
    return go->AddComponent<LogConsole>();
}

void LogConsole::Awake() {
    engine::GameObject* go = gameObject();
    m_group = go->GetComponent<engine::CanvasGroup>();
    if (!m_group) m_group = go->AddComponent<engine::CanvasGroup>();

    engine::GameObject* back = engine::GameObject::CreateUI("Bg");
    back->transform()->SetParent(transform(), false);
    back->rectTransform()->StretchToParent();
    back->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.75f));

    engine::GameObject* lines = engine::GameObject::CreateUI("Txt_Lines");
    lines->transform()->SetParent(transform(), false);
    auto* rect = lines->rectTransform();
    rect->StretchToParent();
    rect->SetOffsetMin({20, 20});
    // Leaves 120 free at the top for the close button, which ends 100 down (20 margin plus 80
    // height).
    rect->SetOffsetMax({-20, -120});
    m_text = lines->AddComponent<engine::Text>();
    m_text->SetFontSize(22);
    m_text->SetColor(engine::Color(0.8f, 1, 0.8f, 1));
    m_text->SetAlignment(engine::TextAnchor::LowerLeft);
    m_text->SetRaycastTarget(false);

    engine::GameObject* close = engine::GameObject::CreateUI("ExBtn_Close");
    close->transform()->SetParent(transform(), false);
    auto* closeRect = close->rectTransform();
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetPivot({1, 1});
    closeRect->SetAnchoredPosition({-20, -20});
    closeRect->SetSizeDelta({160, 80});
    close->AddComponent<engine::Image>()->SetColor(engine::Color(0.8f, 0.2f, 0.2f, 1));
    auto* label = close->AddComponent<engine::Text>();
    label->SetText("Close");
    label->SetFontSize(32);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::Ref<LogConsole> self(this);
    close->AddComponent<engine::Button>()->onClick().AddListener([self] {
        if (self) self->Hide();
    });

    Hide();
    m_listener = engine::Log::AddListener([self](const std::string& message, const std::string&, engine::LogType) {
        if (self) self->Add(message);
    });
}

// Writes at m_next and wraps round: the 15th line lands in slot 0 over the oldest, and m_count
// stays at 14.
void LogConsole::Add(const std::string& line) {
    // Lines are cut to a fixed length so the ring keeps its memory.
    m_lines[m_next].assign(line, 0, std::min(line.size(), kLineLength));
    m_next = (m_next + 1) % kLines;
    if (m_count < kLines) ++m_count;
    m_dirty = true;
}

std::string LogConsole::Joined() const {
    std::string out;
    // kLines is added before subtracting so the unsigned value cannot drop below zero. After 3
    // lines this is (3 + 14 - 3) % 14 = 0; after 15 it is (1 + 14 - 14) % 14 = 1, the oldest line
    // left.
    const size_t first = (m_next + kLines - m_count) % kLines;
    for (size_t i = 0; i < m_count; ++i) {
        if (i) out += '\n';
        out += m_lines[(first + i) % kLines];
    }
    return out;
}

void LogConsole::Update() {
    // While hidden the mark is kept and no text is built.
    if (!m_dirty || !isShown()) return;
    m_dirty = false;
    if (m_text) m_text->SetText(Joined());
}

void LogConsole::Show() {
    if (!m_group) return;
    m_group->SetAlpha(1);
    m_group->SetBlocksRaycasts(true);
    m_group->SetInteractable(true);
    // Forces a rebuild at the next Update.
    m_dirty = true;
}

void LogConsole::Hide() {
    if (!m_group) return;
    m_group->SetAlpha(0);
    m_group->SetBlocksRaycasts(false);
    m_group->SetInteractable(false);
}

bool LogConsole::isShown() const { return m_group && m_group->alpha() > 0 && m_group->blocksRaycasts(); }

void LogConsole::OnDestroy() {
    // 0 stands for no listener.
    if (m_listener) engine::Log::RemoveListener(m_listener);
    m_listener = 0;
}

}  // namespace game
