/*
 * Draws each frame camera by camera in depth order, going through one sorted list of the renderers
 * in the active and the persistent scene. The list is kept between frames: KeptOrder reuses it
 * while the change counter and scenes match, otherwise PatchOrder moves just the noted objects'
 * renderers, and BuildOrder walks the scenes when patching declines. Kept entries may have gone
 * inactive, so users of the list test them with Live first. OnRender skips the frame when no
 * visible change is marked, unless every frame is wanted.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/ComponentQuery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OrderNotes.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraList.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"

namespace engine {

namespace {

// One sorting unit: a renderer, or a group whose members sort inside it.
struct Node {
    // Null for a group and for the root unit.
    Renderer* renderer = nullptr;
    int layer = 0;
    int order = 0;
    // Visit number, the last tie-break. It differs between all members of a unit, so the unstable
    // std::sort still has just one possible result.
    int hierarchy = 0;
    // Indices into Collector::nodes rather than pointers, which would dangle when that vector
    // grows.
    std::vector<int> members;
};

// Turns the object tree into nested sorting units with Visit, then reads them out in draw order
// with Flatten. Node 0, the root unit, must exist before the first Visit.
struct Collector {
    std::vector<Node> nodes;
    int counter = 0;
    bool groups = false;

    void Visit(GameObject* go, int group) {
        // An inactive or dying object hides its whole subtree, since its children are not visited
        // either.
        if (go->IsDestroying() || !go->activeInHierarchy()) return;
        // The unit that this object's renderers and children join: the caller's, unless the object
        // opens a group of its own.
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
                groups = true;
                int id = static_cast<int>(nodes.size() - 1);
                nodes[static_cast<size_t>(inner)].members.push_back(id);
                inner = id;
                // The first group that qualifies wins; further ones on the same object are
                // ignored.
                break;
            }
        }
        // A second pass, so the object's own renderers land inside its group even when they come
        // before it in the component list.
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

    // Appends a unit depth first, sorting its members by layer, then order, then visit number. A
    // group counts as one member: if its order is 5, a renderer inside it with order 100 still
    // draws before an outside renderer with order 6 on the same layer.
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
    // With the value "1", KeptOrder compares its list with a fresh walk on each call and aborts
    // the process on a difference.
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
    // Reads through the pointer, so it can tell a disabled or dying renderer but not one whose
    // memory is already freed.
    const GameObject* go = r->gameObject();
    return r->enabled() && !r->IsDestroying() && go->activeInHierarchy() && !go->IsDestroying();
}

std::vector<Renderer*> WalkOrdered(bool* groups = nullptr) {
    Collector c;
    c.nodes.emplace_back();  // the root unit
    // The active scene comes first, so on equal layer and order its renderers draw beneath those
    // of the persistent scene. PlaceAmongSiblings has to rank roots the same way.
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()}) {
        if (!s) continue;
        auto roots = s->rootObjects();
        for (GameObject* go : roots)
            if (go) c.Visit(go, 0);
    }
    std::vector<Renderer*> out;
    out.reserve(c.nodes.size());
    c.Flatten(0, out);
    if (groups) *groups = c.groups;
    return out;
}

// Where an object stands among its siblings, or among the roots (the active scene's first).
uint64_t PlaceAmongSiblings(const Transform* t) {
    if (const Transform* p = t->parent()) {
        const auto& kids = p->children();
        return static_cast<uint64_t>(std::find(kids.begin(), kids.end(), t) - kids.begin());
    }
    const GameObject* go = t->gameObject();
    const Scene* s = go->scene();
    uint64_t index = 0;
    if (s) {
        const auto& roots = s->rootObjects();
        index = static_cast<uint64_t>(std::find(roots.begin(), roots.end(), go) - roots.begin());
    }
    // Bit 32 puts roots of other scenes after those of the active one: index 3 in the active scene
    // gives 3, while index 0 elsewhere gives 4294967296.
    return (s == SceneManager::GetActiveScene() ? 0 : uint64_t{1} << 32) | index;
}

// The walk's order of two renderers: an object's own renderers (in component
// order) before its children's, siblings in their order.
bool WalkedBefore(const Renderer* a, const Renderer* b) {
    const GameObject* ga = a->gameObject();
    const GameObject* gb = b->gameObject();
    // Two renderers on one object: whichever is met first in the component list was walked first.
    if (ga == gb) {
        for (const auto& c : ga->components()) {
            if (c.get() == a) return true;
            if (c.get() == b) return false;
        }
        return false;
    }
    // Static to keep their capacity between the many calls of a search, so calls must not overlap
    // on different threads.
    static std::vector<const Transform*> pa, pb;  // paths up to the roots
    pa.clear();
    pb.clear();
    for (const Transform* t = ga->transform(); t; t = t->parent()) pa.push_back(t);
    for (const Transform* t = gb->transform(); t; t = t->parent()) pb.push_back(t);
    // The paths run from object to root, so shared ancestors are stripped from the back. For
    // Root/A against Root/B/C, Root goes and the siblings A and B are compared.
    size_t i = pa.size(), j = pb.size();
    while (i > 0 && j > 0 && pa[i - 1] == pb[j - 1]) --i, --j;
    if (i == 0) return true;  // a's object holds b's
    // The reverse case: b's object holds a's, so b was walked first.
    if (j == 0) return false;
    return PlaceAmongSiblings(pa[i - 1]) < PlaceAmongSiblings(pb[j - 1]);
}

// Counts disabled groups too, which makes PatchOrder decline more often than strictly needed.
bool HasSortingGroup(const GameObject* go) {
    for (const auto& c : go->components())
        if (c->IsSortingGroup()) return true;
    return false;
}
}  // namespace

// Brings the kept list up to date by taking out the renderers under changed objects and inserting
// them again. Each refusal comes before the list is edited, so on false it is still intact.
bool RenderSystem::PatchOrder(uint64_t changes) {
    // The search below compares single renderers on one flat scale, which cannot express members
    // sorting inside a group.
    if (m_orderHasGroups) return false;
    // Every change since the order was made must have its note.
    const auto& notes = OrderNotes::entries();
    uint64_t noted = 0;
    for (const auto& n : notes) noted += n.change > m_orderBuiltAt && n.change <= changes;
    // For a list built at change 10 with the counter now at 13, three notes must fall in 11..13;
    // with two, some change is unaccounted for and only a walk will do.
    if (noted != changes - m_orderBuiltAt) return false;
    // Every renderer under a noted object, shown or not: their entries go, the live ones come back in place.
    std::vector<Renderer*> touched;
    std::vector<const Transform*> stack;
    for (const auto& n : notes) {
        if (n.change <= m_orderBuiltAt || !n.object || !n.object->object) continue;
        const auto* root = static_cast<const GameObject*>(n.object->object);
        // A group above the object may have started to apply since the list was built, and would
        // affect where its renderers sort.
        for (const Transform* t = root->transform()->parent(); t; t = t->parent())
            if (HasSortingGroup(t->gameObject())) return false;
        // The visiting order does not matter here, because the collected renderers are sorted by
        // address afterwards.
        stack.assign(1, root->transform());
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            for (const auto& c : t->gameObject()->components()) {
                if (c->IsSortingGroup()) return false;
                if (c->IsRenderer()) touched.push_back(static_cast<Renderer*>(c.get()));
            }
            for (const Transform* k : t->children()) stack.push_back(k);
            if (touched.size() > 256) return false;  // a walk of the scene is as cheap
        }
    }
    // Address order serves both unique and the binary_search below. Overlapping notes, such as for
    // a parent and its child, list a renderer twice, and without unique it would be inserted
    // twice.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    // Entries gone inactive since may stand where their objects no longer are: they go too.
    size_t kept = 0;
    // Compacts both vectors in place and in step, as m_orderKeys[i] must always describe
    // m_ordered[i].
    for (size_t i = 0; i < m_ordered.size(); ++i) {
        Renderer* r = m_ordered[i];
        if (std::binary_search(touched.begin(), touched.end(), r) || !Live(r)) continue;
        m_ordered[kept] = r;
        m_orderKeys[kept] = m_orderKeys[i];
        ++kept;
    }
    m_ordered.resize(kept);
    m_orderKeys.resize(kept);
    const Scene* drawn[2] = {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()};
    for (Renderer* r : touched) {
        const GameObject* go = r->gameObject();
        // A live renderer that moved to a scene which is not drawn stays out, as a walk would not
        // reach it.
        if (!Live(r) || (go->scene() != drawn[0] && go->scene() != drawn[1])) continue;
        const OrderKey key{r->sortingLayerValue(), r->sortingOrder()};
        // The first entry the walk puts after r.
        size_t lo = 0, hi = m_ordered.size();
        // Entries before lo precede r and those from hi on follow it. With stored orders 0, 0, 5
        // on one layer and r of order 0 walked last, mid = 1 moves lo to 2, mid = 2 moves hi to 2,
        // and r goes in at index 2.
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            const OrderKey& k = m_orderKeys[mid];
            const bool after = k.layer != key.layer   ? k.layer > key.layer
                               : k.order != key.order ? k.order > key.order
                                                      : WalkedBefore(r, m_ordered[mid]);
            if (after) hi = mid;
            else lo = mid + 1;
        }
        // Inserted at once, so the next touched renderer is placed relative to this one as well.
        m_ordered.insert(m_ordered.begin() + static_cast<std::ptrdiff_t>(lo), r);
        m_orderKeys.insert(m_orderKeys.begin() + static_cast<std::ptrdiff_t>(lo), key);
    }
    return true;
}

void RenderSystem::BuildOrder() {
    ++m_orderWalks;
    m_ordered = WalkOrdered(&m_orderHasGroups);
    m_orderKeys.resize(m_ordered.size());
    // The sort values are stored beside the list so that PatchOrder can search it without asking
    // each renderer again.
    for (size_t i = 0; i < m_ordered.size(); ++i)
        m_orderKeys[i] = {m_ordered[i]->sortingLayerValue(), m_ordered[i]->sortingOrder()};
}

namespace {
// Compares the live entries of the kept list with a fresh walk. Dead entries are passed over, as
// they may linger in the kept list but never appear in a walk.
bool SameLive(const std::vector<Renderer*>& kept, const std::vector<Renderer*>& fresh) {
    size_t i = 0;
    for (Renderer* r : kept) {
        if (!Live(r)) continue;
        if (i >= fresh.size() || fresh[i] != r) return false;
        ++i;
    }
    // Catches live renderers that the kept list lacks at its end.
    return i == fresh.size();
}
}  // namespace

// Returns a copy, which stays unchanged when the kept list is later patched or rebuilt.
std::vector<Renderer*> RenderSystem::CollectOrdered() {
    std::vector<Renderer*> out;
    for (Renderer* r : KeptOrder())
        if (Live(r)) out.push_back(r);
    return out;
}

// Returns a reference to the member list, whose contents change with the next patch or rebuild.
const std::vector<Renderer*>& RenderSystem::KeptOrder() {
    const void* scenes[2] = {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()};
    const uint64_t changes = VisibleChanges::orderChanges();
    // The scenes are compared as well as the counter, because a list made for another pair of
    // scenes does not fit whatever the counter says.
    if (m_orderValid && changes == m_orderBuiltAt && scenes[0] == m_orderScenes[0] && scenes[1] == m_orderScenes[1]) {
        if (m_checkOrder && !SameLive(m_ordered, WalkOrdered())) {
            Log::Error("RenderSystem: the kept draw order differs from the scene (a change did not mark it)");
            std::abort();
        }
        return m_ordered;
    }
    const bool sameScenes = scenes[0] == m_orderScenes[0] && scenes[1] == m_orderScenes[1];
    // Patching needs a valid list of the same scenes to start from; the first call and a scene
    // switch go straight to the full walk.
    if (!(m_orderValid && sameScenes && PatchOrder(changes))) {
        BuildOrder();
    } else if (m_checkOrder && !SameLive(m_ordered, WalkOrdered())) {
        Log::Error("RenderSystem: the patched draw order differs from the scene");
        std::abort();
    }
    // Cleared only now, since PatchOrder reads the notes. The list is stamped with the counter
    // value read at the start, so a change made meanwhile still shows as new on the next call.
    OrderNotes::Clear();
    m_orderBuiltAt = changes;
    m_orderScenes[0] = scenes[0];
    m_orderScenes[1] = scenes[1];
    m_orderValid = true;
    return m_ordered;
}

namespace {
bool Shows(const Camera& cam, const Rect& view, Renderer* r) {
    int layer = r->gameObject()->layer();
    // The range test comes first because shifting by a negative amount or by 32 and more is
    // undefined.
    if (layer < 0 || layer > 31 || !(cam.cullingMask() & (1u << layer))) return false;
    Rect b;
    // A renderer that reports no bounds is not culled by position.
    if (r->GetWorldBounds(b) && !b.Overlaps(view)) {
        // Zero-size bounds still count when their point lies inside.
        if (!(b.width <= 0 && b.height <= 0 && view.Contains(b.min()))) return false;
    }
    return true;
}

// Stable by depth; an insertion sort, as stable_sort takes a scratch buffer and there are few cameras.
void CamerasByDepth(std::vector<Camera*>& cams) {
    AllCamerasInto(cams);
    for (size_t i = 1; i < cams.size(); ++i) {
        Camera* c = cams[i];
        size_t j = i;
        // The strict comparison keeps cameras of equal depth in list order: depths 1, 0, 1 become
        // 0, 1, 1 with the two 1s unswapped.
        for (; j > 0 && c->depth() < cams[j - 1]->depth(); --j) cams[j] = cams[j - 1];
        cams[j] = c;
    }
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
    // Checked before anything is allocated or read back, so a camera without active effects pays
    // only for this search.
    if (!FindComponent<ImageEffect>(*go, [](ImageEffect* fx) { return fx->isActiveAndEnabled(); })) return;
    std::vector<ImageEffect*> effects;
    ForEachComponent<ImageEffect>(*go, [&](ImageEffect* fx) {
        if (fx->isActiveAndEnabled()) effects.push_back(fx);
    });
    PixelImage frame;
    // If the output cannot be read, the camera's picture simply stays without effects.
    if (!dev.ReadPixels(frame)) return;
    PixelImage image = frame.Crop(vp.x, vp.y, vp.w, vp.h);
    if (image.empty()) return;
    PixelImage result;
    for (ImageEffect* fx : effects) {
        // Each effect starts from a transparent target of the current size, not from the previous
        // effect's leftovers.
        result = PixelImage(image.width, image.height);
        fx->OnRenderImage(image, result);
        // The newest result becomes the next input: with two effects, the second reads what the
        // first wrote, and image ends up holding the second's output.
        std::swap(image, result);
    }
    const TextureId id = dev.CreateTexture(image.width, image.height, image.pixels.data());
    const float x0 = static_cast<float>(vp.x), y0 = static_cast<float>(vp.y);
    const float x1 = x0 + static_cast<float>(vp.w), y1 = y0 + static_cast<float>(vp.h);
    const Color32 white{255, 255, 255, 255};
    // The corners are already output pixels, and the full texture is stretched over the viewport.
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
    // The text counter runs on across frames, so the frame's share is a difference: 40 before and
    // 43 after gives 3.
    int64_t rasterBefore = m_texts.rasterizations();
    for (auto& pass : m_before) pass();
    dev.BeginFrame();
    // Has to precede the viewport queries below, so that they reflect the device's present size.
    Screen::ConfigureOutput(dev.width(), dev.height());
    dev.SetClip(nullptr);
    // Static, so the vector's storage is reused from frame to frame.
    static std::vector<Camera*> kept;  // this frame's cameras, kept for its room
    CamerasByDepth(kept);
    const std::vector<Camera*>& cams = kept;
    static const std::vector<Renderer*> none;
    const std::vector<Renderer*>& ordered = cams.empty() ? none : KeptOrder();
    IntRect screen = Screen::viewport();
    // No bars to paint when the first camera clears the whole output anyway.
    bool covered =
        !cams.empty() && screen == IntRect{0, 0, dev.width(), dev.height()} &&
        (cams[0]->clearFlags() == CameraClearFlags::SolidColor || cams[0]->clearFlags() == CameraClearFlags::Skybox) &&
        IntRect::Intersect(cams[0]->OutputViewport(), screen) == screen;
    // No clip is set at this point, so the bar colour fills the whole output, not just the bars.
    if (!covered) dev.Clear(m_barColor);
    for (Camera* cam : cams) {
        IntRect vp = IntRect::Intersect(cam->OutputViewport(), screen);
        // A camera wholly outside the screen area draws nothing and is not counted in the stats.
        if (vp.empty()) continue;
        ++m_stats.cameras;
        // Set before the clear, which fills the current clip; otherwise this camera would wipe
        // what earlier ones drew elsewhere.
        dev.SetClip(&vp);
        if (cam->clearFlags() == CameraClearFlags::SolidColor || cam->clearFlags() == CameraClearFlags::Skybox)
            dev.Clear(cam->backgroundColor());
        DrawContext ctx(dev, cam->WorldToOutput(), vp, cam, &m_texts);
        Rect view = cam->WorldViewRect();
        for (Renderer* r : ordered) {
            // Tested for each camera anew, since drawing may disable a renderer after the list was
            // made.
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
    // Repeated because a pass may have left its own clip behind.
    dev.SetClip(nullptr);
    dev.EndFrame();
    // What drawing itself touches (lazy loads, measured sizes) is already in this picture.
    VisibleChanges::Clear();
    // Taken after the closing passes and EndFrame, so that what they add to the device's counters
    // is included.
    m_stats.drawCalls = dev.stats().drawCalls;
    m_stats.triangles = dev.stats().triangles;
    m_stats.textRasterizations = m_texts.rasterizations() - rasterBefore;
}

void RenderSystem::OnRender() {
    // The mark is cleared at the end of a drawn frame, so an unchanged scene lands here until
    // something marks it again.
    if (!m_everyFrame && !VisibleChanges::marked()) {
        ++m_skipped;
        return;
    }
    // Without output the frame number still advances and the mark is still consumed, as if the
    // frame had been drawn.
    if (m_noOutput) {
        ++m_frame;
        m_stats = {};
        VisibleChanges::Clear();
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
    m_noOutput = false;
    m_ordered.clear();
    m_orderKeys.clear();
    // Enough to force a full walk, as KeptOrder tests this flag before it trusts the stored
    // counter and scenes.
    m_orderValid = false;
    OrderNotes::Clear();
    // Makes the next OnRender go ahead even if nothing else changes after the reset.
    VisibleChanges::Mark();
}

}  // namespace engine
