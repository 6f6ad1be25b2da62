#include "engine/render/ImmediateGui.h"

#include <algorithm>

#include "engine/core/VisibleChanges.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

ImmediateGui& ImmediateGui::Get() {
    static ImmediateGui* s = [] {
        auto* gui = new ImmediateGui();  // lives for the process, as the render system does
        RenderSystem::Get().AddPass(RenderSystem::PassTime::AfterCameras, [gui] { gui->Draw(); });
        return gui;
    }();
    return *s;
}

int ImmediateGui::AddClient(Client client) {
    const int id = m_nextId++;
    m_clients.emplace_back(id, std::move(client));
    VisibleChanges::Mark();
    return id;
}

void ImmediateGui::RemoveClient(int id) {
    auto it = std::find_if(m_clients.begin(), m_clients.end(), [id](const auto& c) { return c.first == id; });
    if (it == m_clients.end()) return;
    // A client may remove itself while drawing: leave an empty slot until the pass ends.
    if (m_ctx) it->second = nullptr;
    else m_clients.erase(it);
    VisibleChanges::Mark();
}

void ImmediateGui::Label(Rect screenRect, std::string_view text, const TextStyle& style) {
    if (!m_ctx || text.empty()) return;
    // Top-left origin -> the screen's bottom-left origin.
    const Rect box(screenRect.x, m_screenHeight - screenRect.y - screenRect.height, screenRect.width,
                   screenRect.height);
    m_ctx->DrawText(text, style, Affine2D{}, box);
    ++m_labelsCounting;
}

void ImmediateGui::Draw() {
    m_labelsCounting = 0;
    if (m_clients.empty()) {
        m_labelsDrawn = 0;
        return;
    }
    RenderSystem& rs = RenderSystem::Get();
    RenderDevice& dev = rs.device();
    // Screen pixels (bottom-left origin) -> output pixels, as the overlay canvases draw.
    const Vector2 o = Screen::ScreenToOutput({0, 0});
    const Vector2 ex = Screen::ScreenToOutput({1, 0}) - o, ey = Screen::ScreenToOutput({0, 1}) - o;
    const Affine2D screenToOutput{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    IntRect vp = Screen::viewport();
    m_screenHeight = static_cast<float>(Screen::height());
    dev.SetClip(&vp);
    {
        DrawContext ctx(dev, screenToOutput, vp, nullptr, &rs.textCache());
        m_ctx = &ctx;
        // Index loop: a client may add another while drawing.
        for (size_t i = 0; i < m_clients.size(); ++i)
            if (m_clients[i].second) {
                Client& client = m_clients[i].second;
                client(*this);
            }
        m_ctx = nullptr;
    }
    dev.SetClip(nullptr);
    std::erase_if(m_clients, [](const auto& c) { return !c.second; });
    m_labelsDrawn = m_labelsCounting;
}

void ImmediateGui::ResetForTests() {
    m_clients.clear();
    m_labelsDrawn = 0;
}

}  // namespace engine
