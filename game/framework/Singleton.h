#pragma once
// Lazily created singleton for plain classes: `class LevelManager : public Singleton<LevelManager>`.
// Every Instance() call takes the type's lock; creation happens at most once.
// The set-up hook OnSingletonInit is never called by Instance(): the owner of
// the start-up calls it once.

#include <mutex>

namespace game {

template <typename T>
class Singleton {
public:
    static T& Instance() {
        std::lock_guard lk(Lock());
        auto& slot = Slot();
        if (!slot) slot = new T();  // a throwing constructor leaves the slot empty
        return *slot;
    }
    static bool HasInstance() {
        std::lock_guard lk(Lock());
        return Slot() != nullptr;
    }
    virtual void OnSingletonInit() {}
    virtual ~Singleton() = default;

    // Tests only: drops the instance so the next Instance() builds a fresh one.
    static void ResetForTests() {
        std::lock_guard lk(Lock());
        delete Slot();
        Slot() = nullptr;
    }

protected:
    Singleton() = default;

private:
    static std::mutex& Lock() {
        static std::mutex m;
        return m;
    }
    // Never destroyed at exit: instances live to the end of the process.
    static T*& Slot() {
        static T* s = nullptr;
        return s;
    }
};

}  // namespace game
