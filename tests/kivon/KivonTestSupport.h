#pragma once

#include "kivon/CommandInterface.h"
#include "kivon/KivonCommandRouting.h"
#include "kivon/ResponseInterface.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace kivontest
{
// "03 A0 ff" -> bytes.
inline std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::string digits;
    for (char c : text)
    {
        if (c == ' ')
            continue;
        digits += c;
        if (digits.size() == 2)
        {
            bytes.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

inline std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Keeps every record pushed to one endpoint.
class CRecordingTarget : public KivonCommandTarget
{
public:
    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length) override
    {
        CommandInterface::COMMAND copy;
        std::memset(&copy, 0, sizeof(copy));
        std::memcpy(&copy, command, length);
        records.push_back(copy);
        lengths.push_back(length);
        return true;
    }

    std::vector<uint8_t> Body(size_t index = 0) const
    {
        const uint8_t* payload = reinterpret_cast<const uint8_t*>(&records.at(index).payload);
        return std::vector<uint8_t>(payload, payload + lengths.at(index) - sizeof(CommandInterface::COMMAND_HEADER));
    }

    std::vector<CommandInterface::COMMAND> records;
    std::vector<unsigned long> lengths;
};

// The registry's answer for a handful of endpoints, installed for the lifetime of the object.
class CRecordingRouting : public KivonCommandRouting
{
public:
    CRecordingRouting() { SetInstance(this); }
    ~CRecordingRouting() { SetInstance(nullptr); }

    boost::shared_ptr<CRecordingTarget> AddDevice(unsigned long uid, unsigned int default_timeout)
    {
        auto target = boost::make_shared<CRecordingTarget>();
        DEVICE_ROUTE route;
        route.kind = DEVICE_ENDPOINT;
        route.default_timeout = default_timeout;
        route.target = target;
        routes[uid] = route;
        return target;
    }
    void AddControlUnit(unsigned long uid, bool has_channel, unsigned long channel_uid)
    {
        DEVICE_ROUTE route;
        route.kind = CONTROL_UNIT_ENDPOINT;
        route.has_subnet_channel = has_channel;
        route.subnet_channel_uid = channel_uid;
        routes[uid] = route;
    }
    void AddNoCommandEndpoint(unsigned long uid)
    {
        DEVICE_ROUTE route;
        route.kind = NO_COMMAND_ENDPOINT;
        routes[uid] = route;
    }
    boost::shared_ptr<CRecordingTarget> AddControl(unsigned long uid)
    {
        auto target = boost::make_shared<CRecordingTarget>();
        controls[uid] = target;
        return target;
    }

    bool FindDeviceRoute(unsigned long uid, DEVICE_ROUTE* route) override
    {
        auto it = routes.find(uid);
        if (it == routes.end())
            return false;
        *route = it->second;
        return true;
    }
    boost::shared_ptr<KivonCommandTarget> FindControl(unsigned long uid) override
    {
        auto it = controls.find(uid);
        return it == controls.end() ? boost::shared_ptr<KivonCommandTarget>() : it->second;
    }

    std::map<unsigned long, DEVICE_ROUTE> routes;
    std::map<unsigned long, boost::shared_ptr<CRecordingTarget>> controls;
};

// A response record as a link would hand it over.
struct CReply
{
    ResponseInterface::RESPONSE record;
    unsigned long length;
};

inline CReply MakeReply(int result, int bank_id, int block_id, uint64_t packet_unique_id,
                        const std::vector<uint8_t>& payload)
{
    CReply reply;
    std::memset(&reply.record, 0, sizeof(reply.record));
    reply.record.header.communication_uid = 7;
    reply.record.header.sender_id = 0;
    reply.record.header.result = result;
    reply.record.header.packet_unique_id = packet_unique_id;
    reply.record.header.bank_id = bank_id;
    reply.record.header.block_id = block_id;
    std::memcpy(&reply.record.payload, payload.data(), payload.size());
    reply.length = static_cast<unsigned long>(sizeof(reply.record.header) + payload.size());
    return reply;
}

// Payload of a reply: the response id (little-endian, as in the record) and the data bytes.
inline std::vector<uint8_t> Payload(uint16_t rsp_id, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> payload{static_cast<uint8_t>(rsp_id & 0xFF), static_cast<uint8_t>(rsp_id >> 8)};
    payload.insert(payload.end(), data.begin(), data.end());
    return payload;
}
}
