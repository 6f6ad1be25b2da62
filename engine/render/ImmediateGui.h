#pragma once
// The screen's immediate-mode interface: on every drawn frame, after the
// cameras (and after the overlay canvases, whose pass the UI registers when it
// starts, before any client can be added), each registered client draws what it
// shows this frame (labels). Rectangles are screen pixels with the origin at
// the top-left, as immediate-mode interfaces place them. A client whose look
// changes marks it (VisibleChanges) like any renderer.

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"

namespace engine {

class DrawContext;

class ImmediateGui {
public:
    using Client = std::function<void(ImmediateGui&)>;

    static ImmediateGui& Get();

    // Returns the id to remove it with.
    int AddClient(Client client);
    void RemoveClient(int id);
    size_t clientCount() const { return m_clients.size(); }

    // A text in a top-left-origin screen rectangle; only inside a client's call.
    void Label(Rect screenRect, std::string_view text, const TextStyle& style);
    // Labels drawn in the last frame (tests).
    int labelsDrawn() const { return m_labelsDrawn; }

    void ResetForTests();

private:
    ImmediateGui() = default;
    void Draw();

    std::vector<std::pair<int, Client>> m_clients;
    int m_nextId = 1;
    DrawContext* m_ctx = nullptr;
    float m_screenHeight = 0;
    int m_labelsDrawn = 0;
    int m_labelsCounting = 0;
};

}  // namespace engine
