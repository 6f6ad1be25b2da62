#include "platform/start/NativeMessages.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/run/MainThread.h"

namespace platform {

namespace {
struct State {
    std::mutex mu;
    std::map<std::pair<std::string, std::string>, NativeMessages::Handler> handlers;
    NativeMessages::Deliverer deliverer;
};
State& S() {
    static auto* s = new State();
    return *s;
}
}  // namespace

void NativeMessages::Send(const std::string& object, const std::string& method, const std::string& text) {
    auto work = [object, method, text] {
        NativeMessages::Handler handler;
        {
            std::lock_guard lk(S().mu);
            auto it = S().handlers.find({object, method});
            if (it != S().handlers.end()) handler = it->second;
        }
        if (!handler) {
            engine::Log::Warning("NativeMessages: no receiver for " + object + "." + method + "; dropped");
            return;
        }
        handler(text);
    };
    Deliverer deliverer;
    {
        std::lock_guard lk(S().mu);
        deliverer = S().deliverer;
    }
    if (deliverer) deliverer(std::move(work));
    else engine::MainThread::Post(std::move(work));
}

void NativeMessages::Register(const std::string& object, const std::string& method, Handler handler) {
    std::lock_guard lk(S().mu);
    S().handlers[{object, method}] = std::move(handler);
}

void NativeMessages::Unregister(const std::string& object) {
    std::lock_guard lk(S().mu);
    std::erase_if(S().handlers, [&](const auto& e) { return e.first.first == object; });
}

void NativeMessages::SetDeliverer(Deliverer deliverer) {
    std::lock_guard lk(S().mu);
    S().deliverer = std::move(deliverer);
}

void NativeMessages::ResetForTests() {
    std::lock_guard lk(S().mu);
    S().handlers.clear();
    S().deliverer = nullptr;
}

}  // namespace platform
