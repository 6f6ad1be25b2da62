// Remembered casts give what dynamic_cast gives, for every kind of pairing and
// however many types meet one target.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectCast.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Not a Component, so getting here from a Component pointer is a cast across the object and not
// down one line of inheritance. The virtual destructor gives it the run-time type information
// dynamic_cast needs.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 0;
};

class Plain : public Component {
    ENGINE_COMPONENT(Plain)
};

class Base : public Component {
    ENGINE_COMPONENT(Base)
};

// The mixin comes first: its part lies away from the Component part.
class Heard : public Listener, public Base {
    ENGINE_COMPONENT(Heard)
public:
    double pad = 0;
};

// Each N is a distinct type, a cheap way to get many different classes to cast from.
template <int N> class Many : public Component { ENGINE_COMPONENT(Many) };

class ObjectCastTest : public EngineTest {};

TEST_F(ObjectCastTest, GivesWhatDynamicCastGivesTwiceOver) {
    auto* go = GameObject::Create("Holder");
    Component* plain = go->AddComponent<Plain>();
    Component* base = go->AddComponent<Base>();
    Component* heard = go->AddComponent<Heard>();
    Component* heard2 = GameObject::Create("Other")->AddComponent<Heard>();
    // Each pairing twice: worked out, then remembered.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // heard and heard2 are separate objects of one type. A remembered answer has to be applied
        // to the object at hand; handing back the first object's pointer would fail on the second.
        for (Component* c : {plain, base, heard, heard2}) {
            EXPECT_EQ(ObjectCast<Listener>(c), dynamic_cast<Listener*>(c));
            EXPECT_EQ(ObjectCast<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(ObjectCast<Heard>(c), dynamic_cast<Heard*>(c));
            EXPECT_EQ(ObjectCast<Plain>(c), dynamic_cast<Plain*>(c));
            const Component* k = c;
            EXPECT_EQ(ObjectCast<const Listener>(k), dynamic_cast<const Listener*>(k));
        }
    }
    // Shows that the addresses really differ. If they were equal, a cast that forgot to shift the
    // pointer would pass unnoticed.
    EXPECT_NE(static_cast<void*>(ObjectCast<Listener>(heard)), static_cast<void*>(heard));
    EXPECT_EQ(ObjectCast<Listener>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(ObjectCast<Component>(heard), heard);
    // Lookups go through it too.
    EXPECT_EQ(go->GetComponent<Listener>(), dynamic_cast<Listener*>(heard));
    // Heard is a Base too, but the plain Base was added first and is the one found.
    EXPECT_EQ(go->GetComponent<Base>(), base);
}

template <int... N> void AddMany(GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Many<N>>(), ...);
}

TEST_F(ObjectCastTest, MoreTypesThanItRemembersStillCastRight) {
    auto* go = GameObject::Create("Crowd");
    // With Heard that makes 49 added types asking for one target, Listener.
    AddMany(go, std::make_integer_sequence<int, 48>{});
    go->AddComponent<Heard>();
    for (int pass = 0; pass < 2; ++pass) {
        int listeners = 0, many = 0;
        // Goes through every component the object holds, so the counts below also catch a wrong
        // yes: only Heard is a Listener, and only one component is a Many<7>.
        for (const auto& c : go->components()) {
            EXPECT_EQ(ObjectCast<Listener>(c.get()), dynamic_cast<Listener*>(c.get()));
            listeners += ObjectCast<Listener>(c.get()) != nullptr;
            many += ObjectCast<Many<7>>(c.get()) != nullptr;
        }
        EXPECT_EQ(listeners, 1);
        EXPECT_EQ(many, 1);
    }
}

}  // namespace
