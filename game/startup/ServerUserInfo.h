#pragma once
// The server's user record, the "user_data" member of the app-config reply.

#include <cstdint>
#include <string>

namespace game {

struct ServerUserInfo {
    std::string id;  // the server user id
    std::string appName;
    std::string client_version;
    std::string uid;  // the device id sent in the "uid" header
    std::string countryCode;
    std::string registerTime;
    int32_t groupID = 0;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("appName", appName);
        v("client_version", client_version);
        v("uid", uid);
        v("countryCode", countryCode);
        v("registerTime", registerTime);
        v("groupID", groupID);
    }
};

}  // namespace game
