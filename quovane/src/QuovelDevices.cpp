// The cloud's register of devices: creation, moves, edits, on-line state, look-up, keep-alive.

#include "quovane/Quovel.h"

#include "quovane/src/QuovelRequest.h"

using web::json::value;

namespace
{
const char* const NO_TOKEN_NL = "Customer Token not valid\n";

value StringArray(const std::vector<std::string>& texts)
{
    std::vector<value> items;
    for (const std::string& text : texts)
        items.push_back(value::string(text));
    return value::array(items);
}

e_nd_libret Ignore(const value&)
{
    return ND_LIBRET_OK;
}

uint32_t IdOrText(const value& json)
{
    return static_cast<uint32_t>(quovane::IntegerOrText(json));
}
}

e_nd_libret Quovel::initDevices(const quovelsubj::Site& site, const std::vector<quovelsubj::Device>& devices)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "morvath/initDevices",
        [&]
        {
            const auto config = QuovelConfigPtr();
            return quovane::ValuesBody(devices,
                                       [&](const quovelsubj::Device& device)
                                       {
                                           value element = config->CreateJsonInitDevice(device);
                                           element["id_system"] = value::number(site.ID());
                                           return element;
                                       });
        },
        Ignore);
}

e_nd_libret Quovel::moveDevices(const quovelsubj::Site& site, const std::vector<quovelsubj::Device>& devices)
{
    std::vector<std::string> uids;
    for (const quovelsubj::Device& device : devices)
        uids.push_back(device.Uid());
    return moveDevices(site, uids);
}

e_nd_libret Quovel::moveDevices(const quovelsubj::Site& site, const std::vector<std::string>& uids)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "morvath/editDevices",
        [&]
        {
            return quovane::ValuesBody(uids,
                                       [&](const std::string& uid)
                                       {
                                           value element;
                                           element["uid"] = value::string(uid);
                                           element["id_system"] = value::number(site.ID());
                                           return element;
                                       });
        },
        Ignore);
}

e_nd_libret Quovel::editDevices(const std::vector<quovelsubj::Device>& devices)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "morvath/editDevices",
        [&]
        {
            const auto config = QuovelConfigPtr();
            return quovane::ValuesBody(devices, [&](const quovelsubj::Device& device)
                                       { return config->CreateJsonEditDevice(device); });
        },
        Ignore);
}

e_nd_libret Quovel::DevicesStatusChanged(const std::unordered_map<std::string, DEVICE_STATUS>& statuses)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "devicesStatusChanged",
        [&]
        {
            const auto config = QuovelConfigPtr();
            std::vector<value> elements;
            for (const auto& [uid, status] : statuses)
                elements.push_back(config->CreateJsonDevicesStatusChanged(uid, status));
            value body;
            body["values"] = value::array(elements);
            return body;
        },
        Ignore);
}

e_nd_libret Quovel::GetDevicesByUID(const std::vector<std::string>& uids, std::vector<quovelsubj::Device>& devices)
{
    return quovane::DataRequest(
        *this, NO_TOKEN_NL, "getDeviceBy",
        [&]
        {
            value body;
            body["uid"] = StringArray(uids);
            return body;
        },
        [&](const value& data)
        {
            std::vector<std::string> found;
            for (const value& element : data.as_array())
            {
                if (!element.has_field("description") || !element.has_field("unique_identifier"))
                    continue;
                const std::string uid = quovane::UidText(element.at("unique_identifier"));
                found.push_back(uid);
                devices.emplace_back(uid, element.at("description").as_string(), quovelsubj::UNSET_ID, "",
                                     quovelsubj::UNSET_ID, "", quovelsubj::fwVersion());
                quovelsubj::Device& device = devices.back();
                if (element.has_field("brand_id"))
                    device.setBrandId(IdOrText(element.at("brand_id")));
                if (element.has_field("brand_description"))
                    device.setBrand(element.at("brand_description").as_string());
                if (element.has_field("product_id"))
                    device.setProductId(IdOrText(element.at("product_id")));
                if (element.has_field("product_description"))
                    device.setProduct(element.at("product_description").as_string());
                if (element.has_field("fw_ver"))
                    device.setFwVersion(quovelsubj::fwVersion(element.at("fw_ver").as_string()));
            }
            for (const std::string& uid : uids)
            {
                if (std::find(found.begin(), found.end(), uid) == found.end())
                    QuovelLog().LogPrint(QuovelLogs::LEVEL_ERROR, "getDeviceBy return missing uid: %s\n", uid.c_str());
            }
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::KeepAlive(const std::vector<std::string>& uids, std::unordered_map<std::string, bool>& accepted)
{
    return quovane::DataRequest(
        *this, "Customer Token not valid", "keepAlive",
        [&]
        {
            value body;
            body["devices"] = StringArray(uids);
            body["values"] = value::array();
            return body;
        },
        [&](const value& data)
        {
            for (const auto& [uid, ok] : data.as_object())
            {
                accepted[uid] = ok.as_bool();
                if (!ok.as_bool())
                    QuovelLog().LogPrint(QuovelLogs::LEVEL_ERROR, "keepAlive return failed uid: %s\n", uid.c_str());
            }
            return ND_LIBRET_OK;
        });
}

e_nd_libret Quovel::KeepAlive(const std::vector<quovelsubj::Device>& devices,
                              std::unordered_map<std::string, bool>& accepted)
{
    std::vector<std::string> uids;
    for (const quovelsubj::Device& device : devices)
    {
        if (std::find(uids.begin(), uids.end(), device.Uid()) == uids.end())
            uids.push_back(device.Uid());
    }
    return KeepAlive(uids, accepted);
}
