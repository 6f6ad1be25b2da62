/*
 * Carries out what components and their game objects ask for, handing shared work to the Engine
 * singleton. Components pass themselves along when they start coroutines or timers or change their
 * enabled state. A game object keeps its components in a vector whose slot 0 is the transform, and
 * destruction, removal and transform replacement all depend on that slot. Templates have the same
 * structure but skip the engine's notices about added components, enabling and activation. Global
 * searches cover the active scene first and then the scene of surviving objects.
 */
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OrderNotes.h"
#include "engine/core/Scene.h"

namespace engine {

// --- Component -----------------------------------------------------------

Component::Component(const Component& other) : Object(CopyTag{}), m_enabled(other.m_enabled) {}

void Component::SetFixedUpdatePaused(bool paused) { Engine::Get().SetFixedUpdatePaused(this, paused); }

Component::~Component() = default;

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

// Returns a reference, so a component without an object needs a string that outlives the call; the
// function-local static supplies it.
const std::string& Component::name() const {
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return m_gameObject ? m_gameObject->tag() : none;
}

bool Component::CompareTag(const std::string& t) const { return m_gameObject && m_gameObject->CompareTag(t); }

// Non-behaviours and calls that change nothing return early, so the engine hears of real changes.
// The flag is stored before any notice goes out, so code reached from there reads the new state.
void Component::SetEnabled(bool on) {
    if (!IsBehaviour() || on == m_enabled) return;
    m_enabled = on;
    // A group's members sort differently either way; a renderer only matters when it comes in.
    if (IsSortingGroup()) VisibleChanges::MarkOrder();
    else if (on && IsRenderer()) OrderNotes::Note(m_gameObject);
    if (m_gameObject && !m_gameObject->isTemplate()) Engine::Get().SetComponentEnabled(this, on);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !IsDestroying();
}

// Only the object's activity is tested, not this component's enabled flag. On refusal the caller
// gets a default-constructed handle.
CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    if (!m_gameObject || !m_gameObject->activeInHierarchy()) {
        Log::Error(Format("Coroutine couldn't be started because the game object '{0}' is inactive!", name()));
        return {};
    }
    return Engine::Get().coroutines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const CoroutineHandle& handle) { Engine::Get().coroutines().Stop(handle); }
void Component::StopAllCoroutines() { Engine::Get().coroutines().StopAll(this); }

TimerHandle Component::Invoke(std::function<void()> fn, float seconds) {
    return Engine::Get().scheduler().Delay(this, seconds, std::move(fn));
}

TimerHandle Component::InvokeRepeating(std::function<void()> fn, float firstDelay, float interval) {
    Scheduler::Options o;
    o.repeat = 0;
    o.interval = interval;
    return Engine::Get().scheduler().Delay(this, firstDelay, std::move(fn), o);
}

void Component::CancelInvoke() { Engine::Get().scheduler().CancelAll(this); }

namespace detail {
// Copies through JSON: a fresh instance comes from the registry by type name, src writes its
// fields into a JSON object, and the new instance reads them back through the same Serialize.
// State that Serialize does not visit keeps the value its constructor gave it. The copy is not
// attached to an object here.
std::unique_ptr<Component> CloneBySerialize(const Component& src) {
    auto copy = ComponentRegistry::Create(src.TypeName());
    if (!copy) {
        Log::Error(Format("Cannot copy component {0}: type not registered", src.TypeName()));
        return nullptr;
    }
    nlohmann::json data = nlohmann::json::object();
    JsonWriteVisitor w(data);
    // One non-const Serialize serves both reading and writing, so a const source needs the cast.
    const_cast<Component&>(src).Serialize(w);
    JsonReadVisitor r(data, src.TypeName());
    copy->Serialize(r);
    copy->m_enabled = src.m_enabled;
    return copy;
}
}  // namespace detail

// --- GameObject ----------------------------------------------------------

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

// With slots [transform, A, B] the loop resets B, then A, and clear() then frees the transform.
// The condition i-- > 1 also copes with an empty vector.
GameObject::~GameObject() {
    // Components die before the object; the transform last.
    for (size_t i = m_components.size(); i-- > 1;) m_components[i].reset();
    m_components.clear();
}

GameObject* GameObject::Create(const std::string& name) {
    return Engine::Get().NewObject(name, false, nullptr, nullptr);
}

GameObject* GameObject::CreateUI(const std::string& name) {
    return Engine::Get().NewObject(name, true, nullptr, nullptr);
}

// Builds the object without the engine and passes ownership to the caller. make_unique cannot
// reach the private constructor, hence the plain new.
std::unique_ptr<GameObject> GameObject::NewTemplate(const std::string& name, bool rect) {
    std::unique_ptr<GameObject> go(new GameObject(name));
    go->m_isTemplate = true;
    Transform* t = rect ? new RectTransform() : new Transform();
    t->m_gameObject = go.get();
    go->m_components.emplace_back(t);
    go->m_transform = t;
    return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return Engine::Get().CloneTree(original, parent, worldPositionStays, true);
}

RectTransform* GameObject::rectTransform() const { return m_transform->AsRect(); }

// Changes this object's own flag; m_activeInHierarchy is not written here. The parent is told
// after the engine has handled the change.
void GameObject::SetActive(bool on) {
    if (on == m_activeSelf) return;
    m_activeSelf = on;
    if (!m_isTemplate) {
        Engine::Get().OnActiveChanged(this);
        if (Transform* p = m_transform->parent()) p->SendChildrenChanged();
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    if (IsDestroying()) {
        Log::Warning(Format("AddComponent {0} on '{1}' which is being destroyed", c->TypeName(), m_name));
    }
    Component* raw = c.get();
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // Adding a RectTransform turns a plain transform into a rect one.
        if (!dynamic_cast<RectTransform*>(t) || dynamic_cast<RectTransform*>(m_transform)) {
            // c is freed on return, so the caller must use this pointer and not one it kept to the
            // rejected transform.
            return m_transform;
        }
        Transform* old = m_transform;
        t->m_gameObject = this;
        t->m_localPosition = old->m_localPosition;
        t->m_localEuler = old->m_localEuler;
        t->m_localScale = old->m_localScale;
        Transform* parent = old->m_parent;
        // Read before detaching, because the place among the siblings is lost then: a third child
        // has index 2 and is put back at 2.
        int index = old->GetSiblingIndex();
        auto kids = old->m_children;
        old->DetachFromParent();
        for (auto* k : kids) k->m_parent = t;
        t->m_children = std::move(kids);
        old->m_children.clear();
        // This assignment deletes the old transform. By now it has been detached and its child
        // list emptied, so the children belong to the new one alone.
        m_components[0] = std::move(c);
        m_transform = t;
        // A live root still has to be attached, with a null parent; a template root has no scene
        // to join.
        if (parent || !m_isTemplate) t->AttachTo(parent, index);
        return t;
    }
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    if (raw->IsSortingGroup()) VisibleChanges::MarkOrder();
    else if (raw->IsRenderer()) OrderNotes::Note(this);
    if (!m_isTemplate) Engine::Get().OnComponentAdded(raw);
    return raw;
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    auto c = ComponentRegistry::Create(typeName);
    if (!c) {
        Log::Error(Format("AddComponent: unknown component type \"{0}\" on '{1}'", typeName, m_name));
        return nullptr;
    }
    return AddComponent(std::move(c));
}

Component* GameObject::GetComponentByName(const std::string& typeName) const {
    for (auto& c : m_components)
        if (typeName == c->TypeName() && !c->IsDestroying()) return c.get();
    return nullptr;
}

// Starts at slot 1, so the transform cannot be removed this way, and a pointer that is not found
// changes nothing. Erasing destroys the component, which leaves c dangling for the caller.
void GameObject::RemoveComponentNow(Component* c) {
    for (size_t i = 1; i < m_components.size(); ++i) {
        if (m_components[i].get() == c) {
            VisibleChanges::MarkOrder();
            m_components.erase(m_components.begin() + static_cast<long>(i));
            return;
        }
    }
}

namespace {
// Depth first, parent before children. An inactive object ends the search of its whole branch.
GameObject* FindInTree(GameObject* go, const std::string& name) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name() == name && !go->IsDestroying()) return go;
    for (auto* c : go->transform()->children())
        if (auto* f = FindInTree(c->gameObject(), name)) return f;
    return nullptr;
}
// Either scene may be absent. The order matters to callers: when names clash, an object in the
// active scene wins.
std::vector<Scene*> AllScenes() {
    std::vector<Scene*> out;
    if (Scene* a = SceneManager::GetActiveScene()) out.push_back(a);
    if (Scene* d = SceneManager::DontDestroyOnLoadScene()) out.push_back(d);
    return out;
}
}  // namespace

// A slash anywhere selects path lookup. For "/UI/Panel/Title" the leading slash is dropped,
// rootName becomes "UI" and the rest, "Panel/Title", is resolved below that root. "/Menu" leaves
// no further slash, so just root objects are matched.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) {
        std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (Scene* s : AllScenes()) {
            for (GameObject* r : s->rootObjects()) {
                if (r->name() != rootName || r->IsDestroying()) continue;
                Transform* t =
                    slash == std::string::npos ? r->transform() : r->transform()->Find(path.substr(slash + 1));
                // A missing or inactive target does not end the search, as another root may have
                // the same name.
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
        return nullptr;
    }
    for (Scene* s : AllScenes()) {
        auto roots = s->rootObjects();
        for (GameObject* r : roots)
            if (auto* f = FindInTree(r, nameOrPath)) return f;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject* go) {
            if (go->CompareTag(tag)) out.push_back(go);
            return true;
        },
        false);
    return out;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject* go) {
            if (go->CompareTag(tag)) {
                found = go;
                return false;
            }
            return true;
        },
        false);
    return found;
}

// Uses an explicit stack and pushes siblings in reverse so that the first one is popped first.
// With roots A and B and children A1 and A2 under A, the visits run A, A1, A2, B. The stack holds
// plain pointers, so fn must not delete an object that is still waiting on it.
void ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive) {
    std::vector<GameObject*> stack;
    for (Scene* s : AllScenes()) {
        auto& roots = s->rootObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            // Skipping before the children are pushed leaves out the whole branch.
            if (go->IsDestroying()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (!fn(go)) return;
            auto& kids = go->transform()->children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
        }
    }
}

void Destroy(Object* obj, float delaySeconds) {
    if (!obj) return;
    Engine::Get().RequestDestroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
    if (!obj) return;
    Engine::Get().DestroyNow(obj);
}

// Accepts a game object or a component, whose object is then used. Null, templates and other
// object types are ignored without a log line; a child is refused with a warning and its root
// stays where it is.
void DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go || go->isTemplate()) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root != go) {
        Log::Warning(Format("DontDestroyOnLoad only works for root objects; '{0}' is a child", go->name()));
        return;
    }
    SceneManager::MoveToSurvivors(root);
}

}  // namespace engine
