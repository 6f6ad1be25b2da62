/*
 * Ties each object's life to a shared token: the constructor points it at the object, and the
 * destructor empties it, then counts the death.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> g_nextId{1};
std::atomic<uint64_t> g_deaths{1};
}  // namespace

uint64_t ObjectDeathCount() { return g_deaths.load(std::memory_order_relaxed); }

Object::Object() : m_life(std::make_shared<LifeToken>()), m_instanceId(g_nextId++) { m_life->object = this; }

Object::~Object() {
    if (m_life) m_life->object = nullptr;
    g_deaths.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
