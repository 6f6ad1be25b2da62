#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_nextId{1};
}

Object::Object() : m_life(std::make_shared<LifeToken>()), m_instanceId(g_nextId++) { m_life->object = this; }

Object::~Object() {
    if (m_life) m_life->object = nullptr;
}

}  // namespace engine
