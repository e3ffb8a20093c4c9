#pragma once

// The process-wide session (customer and user tokens) and the builders of the request bodies.

#include "quovane/QuovaneTypes.h"
#include "quovane/quovelsubj.h"
#include "quovane/src/CppRest.h"

#include <memory>
#include <mutex>
#include <string>

class QUOVANE_API QuovelConfig
{
public:
    struct Session
    {
        std::string userToken;
        std::string customerToken;
        uint32_t scen_id = 0;
        std::string pubkey;
    };

    QuovelConfig() = default;

    // Empties both tokens and the installation id; the public key stays.
    void Clear();
    // 1 when there is no customer token (nothing added); else adds "customerToken" and
    // "userToken" (also an empty one) from one consistent reading of the session, and returns 0.
    int CreateTokenValue(web::http::http_headers& headers) const;

    Session Snapshot() const;
    void SetCustomer(const std::string& token, bool hasId, uint32_t id);
    void SetUser(const std::string& token, const std::string& pubkey);

    // Request bodies. Members come out in ascending byte order of their names (the JSON writer
    // sorts them), whatever the order in which they are set here.
    web::json::value CreateJsonSendValue(const std::string& deviceUid, const quovelsubj::Value& value) const;
    web::json::value CreateJsonSendTelemetryValue(const std::string& deviceUid,
                                                  const quovelsubj::TelemetryValue& value) const;
    web::json::value CreateJsonDevicesStatusChanged(const std::string& deviceUid, const DEVICE_STATUS& status) const;
    web::json::value CreateParameterJson(const quovelsubj::Parameter* parameter) const;
    web::json::value CreateTelemetryParameterJson(const quovelsubj::TelemetryParameter* parameter) const;
    web::json::value CreateJsonInitDevice(const quovelsubj::Device& device) const;
    web::json::value CreateJsonEditDevice(const quovelsubj::Device& device) const;
    web::json::value CreateJsonMoveDevice(const quovelsubj::Device& device) const;
    web::json::value CreateJsonInitSite(const quovelsubj::Site& site) const;
    web::json::value CreateJsonMoveSite(const quovelsubj::Site& site) const;
    web::json::value CreateJsonInitArea(const quovelsubj::Area& area) const;

private:
    web::json::value CustomData(const quovelsubj::Device& device) const;

    mutable std::mutex _Mutex;
    Session _Session;
};

// The process-wide token store: made by the Quovel constructor, dropped by its destructor.
// Requests hold their own reference for their whole duration.
QUOVANE_API std::shared_ptr<QuovelConfig> QuovelConfigPtr();
QUOVANE_API void SetQuovelConfigPtr(std::shared_ptr<QuovelConfig> config);
