// Registration and sharing of devices with the logged-in user.

#include "quovane/Quovel.h"

#include "quovane/src/QuovelRequest.h"

using web::json::value;

namespace
{
const char* const NO_TOKEN_NL = "Customer Token not valid\n";

value DevicesBody(const std::vector<std::string>& uids)
{
    std::vector<value> items;
    for (const std::string& uid : uids)
        items.push_back(value::string(uid));
    value body;
    body["devices"] = value::array(items);
    return body;
}

// One set, delete or share request: each reply element names one device and whether it was done.
e_nd_libret OwnershipRequest(Quovel& owner, const std::string& endpoint, const std::vector<quovelsubj::Device>& devices,
                             std::unordered_map<std::string, bool>& results)
{
    return quovane::DataRequest(
        owner, NO_TOKEN_NL, endpoint,
        [&]
        {
            std::vector<std::string> uids;
            for (const quovelsubj::Device& device : devices)
                uids.push_back(device.Uid());
            return DevicesBody(uids);
        },
        [&](const value& data)
        {
            for (const value& element : data.as_array())
            {
                const web::json::object& members = element.as_object();
                if (members.empty())
                    continue;
                const auto& [uid, done] = *members.begin();
                QuovelLog().LogPrint(QuovelLogs::LEVEL_TRAFFIC, "Key %s: %d\n", uid.c_str(), done.as_bool() ? 1 : 0);
                results[uid] = done.as_bool();
            }
            return ND_LIBRET_OK;
        });
}
}

e_nd_libret
Quovel::GetDevicesRegistrationStatusByUID(std::unordered_map<std::string, DEVICE_REGISTRATION_STATUS>& status)
{
    static const std::pair<const char*, DEVICE_REGISTRATION_STATUS> FLAGS[] = {
        {"DEV_REGSTS_REGISTERED_BY_OTHER", REGISTERED_BY_OTHER},
        {"DEV_REGSTS_REGISTERED_BY_ME", REGISTERED_BY_ME},
        {"DEV_REGSTS_SHARED_BY_ME", SHARED_BY_ME},
        {"DEV_REGSTS_SHARED_TO_ME", SHARED_TO_ME},
        {"DEV_REGSTS_SHARE_PENDING", SHARE_PENDING},
        {"DEV_REGSTS_UNREGISTERED", UNREGISTERED}};
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "morvath/getDeviceOwnershipBy",
        [&]
        {
            std::vector<std::string> uids;
            for (auto& [uid, flags] : status)
            {
                uids.push_back(uid);
                flags = static_cast<DEVICE_REGISTRATION_STATUS>(0);
            }
            return DevicesBody(uids);
        },
        [&](const value& data)
        {
            if (!data.is_array())
                return ND_LIBRET_OK;
            for (size_t i = 0; i < data.size(); ++i)
            {
                const value& element = data.at(i);
                if (!element.has_field("uid"))
                {
                    QuovelLog().LogPrint(QuovelLogs::LEVEL_ERROR,
                                         "getDeviceOwnershipBy return index missing uid field: %d\n",
                                         static_cast<int>(i));
                    continue;
                }
                const std::string uid = quovane::UidText(element.at("uid"));
                for (const auto& [member, flag] : FLAGS)
                {
                    if (element.at(member).as_bool())
                        status[uid] = static_cast<DEVICE_REGISTRATION_STATUS>(status[uid] | flag);
                }
            }
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::SetDevicesRegistrationByUID(const std::vector<quovelsubj::Device>& devices,
                                                std::unordered_map<std::string, bool>& results)
{
    return OwnershipRequest(*this, "morvath/setDeviceOwnershipBy", devices, results);
}

e_nd_libret Quovel::DelDevicesRegistrationByUID(const std::vector<quovelsubj::Device>& devices,
                                                std::unordered_map<std::string, bool>& results)
{
    return OwnershipRequest(*this, "morvath/delDeviceOwnershipBy", devices, results);
}

e_nd_libret Quovel::RequestShareDevice(const std::vector<quovelsubj::Device>& devices,
                                       std::unordered_map<std::string, bool>& results)
{
    return OwnershipRequest(*this, "morvath/requestShareDevice", devices, results);
}
