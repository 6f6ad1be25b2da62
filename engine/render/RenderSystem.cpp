#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"

namespace engine {

namespace {

// One sorting unit: a renderer, or a group whose members sort inside it.
struct Node {
    Renderer* renderer = nullptr;
    int layer = 0;
    int order = 0;
    int hierarchy = 0;
    std::vector<int> members;
};

struct Collector {
    std::vector<Node> nodes;
    int counter = 0;

    void Visit(GameObject* go, int group) {
        if (go->IsDestroying() || !go->activeInHierarchy()) return;
        int inner = group;
        for (auto& c : go->components()) {
            if (c->IsDestroying() || !c->IsSortingGroup()) continue;
            auto* g = static_cast<SortingGroup*>(c.get());
            if (g->enabled() && g->SortsAsGroup()) {
                Node n;
                n.layer = g->sortingLayerValue();
                n.order = g->sortingOrder();
                n.hierarchy = counter++;
                nodes.push_back(std::move(n));
                int id = static_cast<int>(nodes.size() - 1);
                nodes[static_cast<size_t>(inner)].members.push_back(id);
                inner = id;
                break;
            }
        }
        for (auto& c : go->components()) {
            if (c->IsDestroying() || !c->IsRenderer()) continue;
            auto* r = static_cast<Renderer*>(c.get());
            if (!r->enabled()) continue;
            Node n;
            n.renderer = r;
            n.layer = r->sortingLayerValue();
            n.order = r->sortingOrder();
            n.hierarchy = counter++;
            nodes.push_back(std::move(n));
            nodes[static_cast<size_t>(inner)].members.push_back(static_cast<int>(nodes.size() - 1));
        }
        for (Transform* t : go->transform()->children()) Visit(t->gameObject(), inner);
    }

    void Flatten(int id, std::vector<Renderer*>& out) {
        Node& n = nodes[static_cast<size_t>(id)];
        if (n.renderer) out.push_back(n.renderer);
        auto& m = n.members;
        std::sort(m.begin(), m.end(), [&](int a, int b) {
            const Node& x = nodes[static_cast<size_t>(a)];
            const Node& y = nodes[static_cast<size_t>(b)];
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.order != y.order) return x.order < y.order;
            return x.hierarchy < y.hierarchy;
        });
        for (int child : m) Flatten(child, out);
    }
};

}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem* s = [] {
        auto* sys = new RenderSystem();
        // Late: after layout and everything else that moves things this frame.
        Engine::Get().AddSystem(sys, 1000);
        return sys;
    }();
    return *s;
}

RenderSystem::RenderSystem() {
    const char* check = std::getenv("BUBBLE_CHECK_DRAW_ORDER");
    m_checkOrder = check && std::string(check) == "1";
}

void RenderSystem::SetDevice(RenderDevice* device) {
    m_device = device;
    VisibleChanges::Mark();  // a new surface needs its picture
}

void RenderSystem::AddPass(PassTime when, std::function<void()> pass) {
    (when == PassTime::BeforeCameras ? m_before : m_after).push_back(std::move(pass));
}

namespace {
// Still drawn by the kept order: what went inactive, disabled or destroyed since is skipped.
bool Live(const Renderer* r) {
    const GameObject* go = r->gameObject();
    return r->enabled() && !r->IsDestroying() && go->activeInHierarchy() && !go->IsDestroying();
}

std::vector<Renderer*> WalkOrdered() {
    Collector c;
    c.nodes.emplace_back();  // the root unit
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()}) {
        if (!s) continue;
        auto roots = s->rootObjects();
        for (GameObject* go : roots)
            if (go) c.Visit(go, 0);
    }
    std::vector<Renderer*> out;
    out.reserve(c.nodes.size());
    c.Flatten(0, out);
    return out;
}
bool SameLive(const std::vector<Renderer*>& kept, const std::vector<Renderer*>& fresh) {
    size_t i = 0;
    for (Renderer* r : kept) {
        if (!Live(r)) continue;
        if (i >= fresh.size() || fresh[i] != r) return false;
        ++i;
    }
    return i == fresh.size();
}
}  // namespace

std::vector<Renderer*> RenderSystem::CollectOrdered() {
    std::vector<Renderer*> out;
    for (Renderer* r : KeptOrder())
        if (Live(r)) out.push_back(r);
    return out;
}

const std::vector<Renderer*>& RenderSystem::KeptOrder() {
    const void* scenes[2] = {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()};
    const uint64_t changes = VisibleChanges::orderChanges();
    if (m_orderValid && changes == m_orderBuiltAt && scenes[0] == m_orderScenes[0] && scenes[1] == m_orderScenes[1]) {
        if (m_checkOrder && !SameLive(m_ordered, WalkOrdered())) {
            Log::Error("RenderSystem: the kept draw order differs from the scene (a change did not mark it)");
            std::abort();
        }
        return m_ordered;
    }
    m_ordered = WalkOrdered();
    m_orderBuiltAt = changes;
    m_orderScenes[0] = scenes[0];
    m_orderScenes[1] = scenes[1];
    m_orderValid = true;
    return m_ordered;
}

namespace {
bool Shows(const Camera& cam, const Rect& view, Renderer* r) {
    int layer = r->gameObject()->layer();
    if (layer < 0 || layer > 31 || !(cam.cullingMask() & (1u << layer))) return false;
    Rect b;
    if (r->GetWorldBounds(b) && !b.Overlaps(view)) {
        // Zero-size bounds still count when their point lies inside.
        if (!(b.width <= 0 && b.height <= 0 && view.Contains(b.min()))) return false;
    }
    return true;
}

std::vector<Camera*> CamerasByDepth() {
    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cams;
}
}  // namespace

std::vector<Renderer*> RenderSystem::VisibleFor(const Camera& camera) {
    std::vector<Renderer*> out;
    Rect view = camera.WorldViewRect();
    for (Renderer* r : CollectOrdered())
        if (Shows(camera, view, r)) out.push_back(r);
    return out;
}

namespace {
// The camera's image effects on what it drew in its viewport.
void ApplyImageEffects(RenderDevice& dev, Camera& cam, IntRect vp) {
    GameObject* go = cam.gameObject();
    if (!go) return;
    std::vector<ImageEffect*> effects;
    for (auto* fx : go->GetComponents<ImageEffect>())
        if (fx->isActiveAndEnabled()) effects.push_back(fx);
    if (effects.empty()) return;
    PixelImage frame;
    if (!dev.ReadPixels(frame)) return;
    PixelImage image = frame.Crop(vp.x, vp.y, vp.w, vp.h);
    if (image.empty()) return;
    PixelImage result;
    for (ImageEffect* fx : effects) {
        result = PixelImage(image.width, image.height);
        fx->OnRenderImage(image, result);
        std::swap(image, result);
    }
    const TextureId id = dev.CreateTexture(image.width, image.height, image.pixels.data());
    const float x0 = static_cast<float>(vp.x), y0 = static_cast<float>(vp.y);
    const float x1 = x0 + static_cast<float>(vp.w), y1 = y0 + static_cast<float>(vp.h);
    const Color32 white{255, 255, 255, 255};
    const Vertex quad[4] = {
        {{x0, y0}, {0, 0}, white}, {{x1, y0}, {1, 0}, white}, {{x1, y1}, {1, 1}, white}, {{x0, y1}, {0, 1}, white}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    dev.DrawTriangles(id, quad, 4, indices, 6, Affine2D());
    dev.DestroyTexture(id);
}
}  // namespace

void RenderSystem::RenderFrame() {
    RenderDevice& dev = device();
    ++m_frame;
    m_stats = {};
    int64_t rasterBefore = m_texts.rasterizations();
    for (auto& pass : m_before) pass();
    dev.BeginFrame();
    Screen::ConfigureOutput(dev.width(), dev.height());
    dev.SetClip(nullptr);
    std::vector<Camera*> cams = CamerasByDepth();
    static const std::vector<Renderer*> none;
    const std::vector<Renderer*>& ordered = cams.empty() ? none : KeptOrder();
    IntRect screen = Screen::viewport();
    // No bars to paint when the first camera clears the whole output anyway.
    bool covered =
        !cams.empty() && screen == IntRect{0, 0, dev.width(), dev.height()} &&
        (cams[0]->clearFlags() == CameraClearFlags::SolidColor || cams[0]->clearFlags() == CameraClearFlags::Skybox) &&
        IntRect::Intersect(cams[0]->OutputViewport(), screen) == screen;
    if (!covered) dev.Clear(m_barColor);
    for (Camera* cam : cams) {
        IntRect vp = IntRect::Intersect(cam->OutputViewport(), screen);
        if (vp.empty()) continue;
        ++m_stats.cameras;
        dev.SetClip(&vp);
        if (cam->clearFlags() == CameraClearFlags::SolidColor || cam->clearFlags() == CameraClearFlags::Skybox)
            dev.Clear(cam->backgroundColor());
        DrawContext ctx(dev, cam->WorldToOutput(), vp, cam, &m_texts);
        Rect view = cam->WorldViewRect();
        for (Renderer* r : ordered) {
            if (!Live(r)) continue;
            if (!Shows(*cam, view, r)) {
                ++m_stats.renderersCulled;
                continue;
            }
            r->Draw(ctx);
            r->m_visibleFrame = m_frame;
            ++m_stats.renderersDrawn;
            ctx.ResetStacks();  // a renderer's unbalanced clips or tints end with it
        }
        ctx.Flush();  // the effects read back what this camera drew
        ApplyImageEffects(dev, *cam, vp);
    }
    dev.SetClip(nullptr);
    for (auto& pass : m_after) pass();
    dev.SetClip(nullptr);
    dev.EndFrame();
    // What drawing itself touches (lazy loads, measured sizes) is already in this picture.
    VisibleChanges::Clear();
    m_stats.drawCalls = dev.stats().drawCalls;
    m_stats.triangles = dev.stats().triangles;
    m_stats.textRasterizations = m_texts.rasterizations() - rasterBefore;
}

void RenderSystem::OnRender() {
    if (!m_everyFrame && !VisibleChanges::marked()) {
        ++m_skipped;
        return;
    }
    RenderFrame();
}

void RenderSystem::OnReset() {
    Camera::ResetForTests();
    m_texts.Clear();
    m_texts.ResetStats();
    m_stats = {};
    m_skipped = 0;
    m_ordered.clear();
    m_orderValid = false;
    VisibleChanges::Mark();
}

}  // namespace engine
