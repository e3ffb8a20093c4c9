// Values and telemetry uploads, and the last telemetry record per device.

#include "quovane/Quovel.h"

#include "quovane/src/QuovelRequest.h"

using web::json::value;

namespace
{
const char* const NO_TOKEN = "Customer Token not valid";
const char* const NO_TOKEN_NL = "Customer Token not valid\n";

template <typename Record, typename Build>
value UploadBody(const std::unordered_map<std::string, std::vector<Record>>& values, Build build)
{
    const auto config = QuovelConfigPtr();
    std::vector<value> elements;
    for (const auto& [deviceUid, records] : values)
    {
        for (const Record& record : records)
            elements.push_back(build(*config, deviceUid, record));
    }
    value body;
    body["values"] = value::array(elements);
    return body;
}
}

e_nd_libret Quovel::SendValues(const std::unordered_map<std::string, std::vector<quovelsubj::Value>>& values)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "morvath/sendValue",
        [&]
        {
            return UploadBody(values, [](const QuovelConfig& c, const std::string& uid, const quovelsubj::Value& v)
                              { return c.CreateJsonSendValue(uid, v); });
        },
        [](const value&) { return ND_LIBRET_OK; });
}

e_nd_libret
Quovel::SendTelemetryValues(const std::unordered_map<std::string, std::vector<quovelsubj::TelemetryValue>>& values)
{
    return quovane::DataRequest(
        *this, NO_TOKEN, "morvath/sendTelemetryValues",
        [&]
        {
            return UploadBody(values,
                              [](const QuovelConfig& c, const std::string& uid, const quovelsubj::TelemetryValue& v)
                              { return c.CreateJsonSendTelemetryValue(uid, v); });
        },
        [](const value&) { return ND_LIBRET_OK; });
}

e_nd_libret Quovel::GetDevicesLastTelemetryRecord(std::unordered_map<std::string, int64_t>& lastRecords)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "morvath/getLastDeviceTelemetryEvent",
        [&]
        {
            std::vector<value> uids;
            for (auto& [uid, last] : lastRecords)
            {
                uids.push_back(value::string(uid));
                last = -1;
            }
            value body;
            body["uid"] = value::array(uids);
            return body;
        },
        [&](const value& data)
        {
            if (!data.is_array())
                return ND_LIBRET_OK;
            for (size_t i = 0; i < data.size(); ++i)
            {
                const value& element = data.at(i);
                if (!element.has_field("uID"))
                {
                    QuovelLog().LogPrint(QuovelLogs::LEVEL_ERROR,
                                         "getLastDeviceTelemetryEvent return index missing uid field: %d\n",
                                         static_cast<int>(i));
                    continue;
                }
                const std::string uid = quovane::UidText(element.at("uID"));
                const value& elapsed = element.at("timeElapsed");
                lastRecords[uid] =
                    elapsed.is_number() ? elapsed.as_number().to_int64() : std::stoll(elapsed.as_string());
            }
            return ND_LIBRET_OK;
        });
}
