#pragma once
// Lazily created singleton for plain classes: `class LevelManager : public Singleton<LevelManager>`.
// Every Instance() call takes the type's lock; creation happens at most once.
// The set-up hook OnSingletonInit is never called by Instance(): the owner of
// the start-up calls it once.
//
// T needs a parameterless constructor reachable from Singleton<T> (public, or
// private with `friend class Singleton<T>`).

#include <mutex>

namespace game {

template <typename T> class Singleton {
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

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Tests only: drops the instance so the next Instance() builds a fresh one.
    // The destructor runs outside the lock, so it may itself use singletons.
    static void ResetForTests() {
        T* old = nullptr;
        {
            std::lock_guard lk(Lock());
            old = Slot();
            Slot() = nullptr;
        }
        delete old;
    }

protected:
    Singleton() = default;

private:
    static std::mutex& Lock() {
        static std::mutex* m = new std::mutex();  // never destroyed, like the instance
        return *m;
    }
    // Never destroyed at exit: instances live to the end of the process.
    static T*& Slot() {
        static T* s = nullptr;
        return s;
    }
};

}  // namespace game
