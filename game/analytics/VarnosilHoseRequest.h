#pragma once
// One typed event-tracking request: an operation (address and method), an
// input (the body's "data") and an output (the reply). Construction sets the
// header table of every later request; Request starts the transfer and
// returns its tag. A reply that is unreadable, or refuses the write, fails
// with ErrorState::Unknown and the reply's HTTP status.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "game/analytics/NetworkError.h"
#include "game/analytics/VarnosilHoseAPI.h"
#include "game/analytics/VarnosilHoseAPIBaseHelper.h"
#include "game/analytics/VarnosilHoseNetworkManager.h"
#include "game/framework/DeviceInfo.h"

namespace game {

template <class Op, class In, class Out> struct VarnosilHoseAPI {
    Op operation;
    In input;
    Out output;
};

template <class Op, class In, class Out> class VarnosilHoseRequest {
public:
    using RequestSuccess = std::function<void(const Out&)>;
    using RequestFail = std::function<void(const NetworkError&)>;

    VarnosilHoseAPI<Op, In, Out> API;

    VarnosilHoseRequest() { configHttpHeader(); }

    std::string apiDomain() const {
        if (API.operation.use_custom) return API.operation.url_path;
        return VarnosilHoseAPIBaseHelper::in_debug_mode()
                   ? VarnosilHoseAPIBaseHelper::varnosil_hose_domain_development()
                   : VarnosilHoseAPIBaseHelper::varnosil_hose_domain_production();
    }
    std::string path() const { return apiDomain() + API.operation.route; }

    std::string Request(RequestSuccess success, RequestFail fail) {
        const std::string name = std::string("【") + Op::TypeName + "】";
        VarnosilHoseLogger::log(name + "【Request】params: " + In::TypeName);
        auto failed = [name, fail](const NetworkError& e) {
            VarnosilHoseLogger::log(name + " 【Response failed】" + e.ToString());
            if (fail) fail(e);
        };
        auto succeeded = [name, success, failed](const std::string& reply) {
            Out out;
            std::string fault;
            if (!Out::Read(reply, out, fault)) {
                // Reached only with a 2xx reply, so that is the code.
                failed(NetworkError{ErrorState::Unknown, 200, "Unknown Error: " + fault});
                return;
            }
            VarnosilHoseLogger::log(name + " 【Response succeed】" + out.ToJson());
            if (success) success(out);
        };
        auto& manager = VarnosilHoseNetworkManager::Instance();
        if (API.operation.method == VarnosilHoseConst::POST) {
            ReportData body;
            body.data = API.input.GetString();
            return manager.Post(path(), body.ToJson(), std::move(succeeded), std::move(failed));
        }
        return manager.Get(path(), std::move(succeeded), std::move(failed));
    }

private:
    static void configHttpHeader() {
        const engine::HttpHeaders headers{
            {"Content-Type", "application/json"},
            {"uid", DeviceInfo::GetDeviceId()},
            {"fid", DeviceInfo::GetAdvertisingId()},
            {"version", engine::Application::version()},
            {"Client-Name", VarnosilHoseAPIBaseHelper::varnosil_app_name()},
        };
        VarnosilHoseNetworkManager::Instance().ConfigHTTPHeader(&headers);
    }
};

}  // namespace game
