#pragma once

// The REST client of the cloud service. Every request method sends one blocking HTTPS request,
// evaluates the reply and returns an e_nd_libret code; on failure the text is kept as the last
// error. The session (customer and user tokens) is process-wide and shared with quovelfs.

#include "quovane/QuovaneTypes.h"
#include "quovane/quovelsubj.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class QuovelConfig;

class QUOVANE_API Quovel
{
public:
    struct TokenData
    {
        std::string refresh_token;
        std::string refresh_token_start;
        std::string refresh_token_end;
    };

    enum DEVICE_REGISTRATION_STATUS : uint32_t
    {
        REGISTERED_BY_OTHER = 0x01,
        REGISTERED_BY_ME = 0x02,
        UNREGISTERED = 0x04,
        SHARED_BY_ME = 0x08,
        SHARED_TO_ME = 0x10,
        SHARE_PENDING = 0x20
    };

    explicit Quovel(QUOVEL_LEVEL_LOG level);
    ~Quovel();
    Quovel(const Quovel&) = delete;
    Quovel& operator=(const Quovel&) = delete;

    // Connection settings of the process (address, trusted authorities, time-out).
    static void SetSettings(const QuovelSettings& settings);
    static QuovelSettings GetSettings();

    std::string getUri() const;
    e_nd_libret GetLastError(std::string& text);
    // Runs one call and hands back the error text that this very call set (empty when it set
    // none), whatever other threads record meanwhile.
    e_nd_libret CallWithLastError(const std::function<e_nd_libret()>& call, std::string& error);
    // Formats printf-style into at most 249 characters and keeps it as the last error. A text
    // from the service or an exception is always passed as an argument of "%s", never as format.
    template <typename... Args>
    void SetLastError(const std::string& format, Args... args)
    {
        char text[250] = {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(text, sizeof(text), format.c_str(), args...);
#pragma GCC diagnostic pop
        StoreLastError(text);
    }

    // Session
    e_nd_libret Init(const std::string& sceneryName, const std::string& password);
    e_nd_libret UserLogin(const std::string& userName, const std::string& password, TokenData& token);
    e_nd_libret LoginRefreshToken(std::string refreshToken);
    e_nd_libret Logout();
    e_nd_libret GetUserRight(const std::string& right, bool& granted);
    e_nd_libret UserHasTelemetry(bool& granted);

    // Values and telemetry
    e_nd_libret SendValues(const std::unordered_map<std::string, std::vector<quovelsubj::Value>>& values);
    e_nd_libret
    SendTelemetryValues(const std::unordered_map<std::string, std::vector<quovelsubj::TelemetryValue>>& values);
    e_nd_libret GetDevicesLastTelemetryRecord(std::unordered_map<std::string, int64_t>& lastRecords);

    // Devices
    e_nd_libret initDevices(const quovelsubj::Site& site, const std::vector<quovelsubj::Device>& devices);
    e_nd_libret moveDevices(const quovelsubj::Site& site, const std::vector<quovelsubj::Device>& devices);
    e_nd_libret moveDevices(const quovelsubj::Site& site, const std::vector<std::string>& uids);
    e_nd_libret editDevices(const std::vector<quovelsubj::Device>& devices);
    e_nd_libret DevicesStatusChanged(const std::unordered_map<std::string, DEVICE_STATUS>& statuses);
    e_nd_libret GetDevicesByUID(const std::vector<std::string>& uids, std::vector<quovelsubj::Device>& devices);
    e_nd_libret KeepAlive(const std::vector<std::string>& uids, std::unordered_map<std::string, bool>& accepted);
    e_nd_libret KeepAlive(const std::vector<quovelsubj::Device>& devices,
                          std::unordered_map<std::string, bool>& accepted);

    // Areas and sites
    e_nd_libret GetSiteByName(const std::string& name, quovelsubj::Site& site);
    e_nd_libret initSites(const quovelsubj::Area& area, std::vector<quovelsubj::Site>& sites);
    e_nd_libret moveSites(const quovelsubj::Area& area, const std::vector<quovelsubj::Site>& sites);
    e_nd_libret editSites(const std::vector<quovelsubj::Site>& sites);
    e_nd_libret GetAreaByName(const std::string& name, quovelsubj::Area& area);
    e_nd_libret initAreas(std::vector<quovelsubj::Area>& areas);
    e_nd_libret editAreas(const std::vector<quovelsubj::Area>& areas);

    // Registration and sharing
    e_nd_libret GetDevicesRegistrationStatusByUID(std::unordered_map<std::string, DEVICE_REGISTRATION_STATUS>& status);
    e_nd_libret SetDevicesRegistrationByUID(const std::vector<quovelsubj::Device>& devices,
                                            std::unordered_map<std::string, bool>& results);
    e_nd_libret DelDevicesRegistrationByUID(const std::vector<quovelsubj::Device>& devices,
                                            std::unordered_map<std::string, bool>& results);
    e_nd_libret RequestShareDevice(const std::vector<quovelsubj::Device>& devices,
                                   std::unordered_map<std::string, bool>& results);

private:
    void StoreLastError(const std::string& text);

    std::shared_ptr<QuovelConfig> _Config; // the token store this object made process-wide
    std::mutex _Error_Mutex;
    std::string lastError;
};
