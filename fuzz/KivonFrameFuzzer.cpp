// The reply side of the frame layer on arbitrary bytes: the receive state machine and content
// check, and whole transactions (a host command and a SafeBridge relay) answered by those bytes.
// With VK_FUZZ_WRITE_SEEDS=<folder> it writes its seed corpus instead: the simulated control
// unit's replies to the same transactions, sound and with each of its scripted faults.
#include "fuzz/FuzzSupport.h"

#include "ethernet/NetworkInterface.h"
#include "kivon/KivonControlHost.h"
#include "kivon/KivonFrame.h"
#include "sim/SimKivonControlUnit.h"
#include "sim/SimMemoryTransport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Answers every write with the fuzz input, then stays silent.
class CInputTransport : public NetworkInterface
{
public:
    CInputTransport(const uint8_t* data, size_t size) : _Data(data), _Size(size) {}
    bool Connected() override { return true; }
    bool GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR*) override { return false; }
    std::string GetDeviceString() override { return "fuzz"; }
    bool WriteData(const void*, unsigned long) override
    {
        _Next = 0;
        return true;
    }
    bool WriteData(const PEER*, const void*, unsigned long) override { return false; }
    bool WriteByte(unsigned char) override { return true; }
    unsigned long Length() override { return static_cast<unsigned long>(_Size - _Next); }
    unsigned long Length(long) override { return Length(); }
    bool ReadData(void*, unsigned long, long) override { return false; }
    bool ReadData(PEER*, void*, unsigned long, unsigned long*, long) override { return false; }
    bool ReadByte(unsigned char* byte, long) override
    {
        if (_Next >= _Size)
            return false;
        *byte = _Data[_Next++];
        return true;
    }
    void Disconnect() override {}
    void Flush() override {}
    void Close() override {}

private:
    const uint8_t* _Data;
    size_t _Size;
    size_t _Next = 0;
};

// The transactions answered by the input, one at a time, each on a fresh host.
using Transaction = std::function<void(KivonControlHost&)>;

const std::vector<Transaction>& Transactions()
{
    static const std::vector<Transaction> transactions = {
        [](KivonControlHost& host)
        {
            unsigned long nodes = 0;
            host.GetNodesNumber(1, &nodes);
        },
        [](KivonControlHost& host)
        {
            KIVON_CONTROL_HOST_SUBNET_STATUS_LIST list;
            unsigned long list_length = 0;
            host.GetSubnetStatus(0, &list, &list_length);
        },
        [](KivonControlHost& host)
        {
            KIVON_CONTROL_HOST_SYSTEM_PARAMETERS parameters{};
            host.GetSystemParameters(13, &parameters);
        },
        [](KivonControlHost& host)
        {
            char name[21];
            host.GetRouterName(name, sizeof(name));
        },
        [](KivonControlHost& host)
        {
            const uint8_t request[2] = {0x03, 0x00};
            unsigned short rsp_id = 0;
            uint8_t reply[16]; // small on purpose: larger replies must be refused, not copied
            unsigned long reply_length = 0;
            host.SafeBridge(0, 1, 100, 0xB003, request, sizeof(request), &rsp_id, reply, sizeof(reply), &reply_length);
        },
    };
    return transactions;
}

void RunTransaction(NetworkInterface* transport, const Transaction& transaction)
{
    KivonControlHost host;
    host.Initialize(transport, 2, 100);
    host.SetBusyPause(0);
    host.SetBusyLimit(0);
    transaction(host);
}

// Mode byte odd: the rest is taken as reply contents, each a length byte and that many content
// bytes, framed here with a correct CRC and stuffing, so that the checks behind the CRC are
// reached. Mode byte even: the rest goes to the wire as it is.
std::vector<uint8_t> ReplyBytes(const uint8_t* data, size_t size)
{
    if (size == 0 || (data[0] & 1) == 0)
        return std::vector<uint8_t>(data + (size ? 1 : 0), data + size);
    std::vector<uint8_t> wire;
    size_t i = 1;
    while (i < size)
    {
        const size_t announced = data[i];
        ++i;
        const size_t length = std::min(announced, size - i);
        std::vector<uint8_t> content(data + i, data + i + length);
        i += length;
        const uint16_t crc = content.empty() ? 0xFFFF : KivonFrame::ContentCrc(content.data(), content.size());
        content.push_back(static_cast<uint8_t>(crc >> 8));
        content.push_back(static_cast<uint8_t>(crc));
        wire.push_back(0x02);
        wire.push_back(0x02);
        for (uint8_t byte : content)
        {
            wire.push_back(byte);
            if (byte == 0x02)
                wire.push_back(0x00);
        }
        wire.push_back(0x02);
        wire.push_back(0x03);
    }
    return wire;
}

// The unit's reply to each transaction, sound and with each fault it can script: as wire bytes
// (mode byte 0) and, where the reply frames are sound, as contents for the odd mode.
void WriteSeeds(const char* folder)
{
    using Unit = vksim::CSimKivonControlUnit;
    const Unit::FAULT faults[] = {Unit::NO_FAULT,
                                  Unit::BUSY,
                                  Unit::ERROR_STATUS,
                                  Unit::BAD_CRC,
                                  Unit::WRONG_COMMAND_ID,
                                  Unit::GARBAGE_FIRST,
                                  Unit::TRUNCATED,
                                  Unit::SAFE_BRIDGE_LONG_L,
                                  Unit::SAFE_BRIDGE_SHORT_L,
                                  Unit::WRONG_SLAVE};
    auto device = std::make_shared<vksim::CSimKivonDevice>();
    device->SetValue(0x03, 0, {0x10, 0x20, 0x30, 0x40});
    int written = 0;
    for (const Unit::FAULT fault : faults)
    {
        Unit unit;
        unit.AddDevice(0, 1, device);
        unit.AddDevice(1, 2, std::make_shared<vksim::CSimKivonDevice>());
        unit.SetPersistentFault(fault);
        for (size_t t = 0; t < Transactions().size(); ++t)
        {
            std::vector<uint8_t> wire;
            vksim::CSimMemoryTransport transport(
                [&](const uint8_t* data, size_t length)
                {
                    std::vector<uint8_t> answer = unit.Receive(data, length);
                    if (wire.empty())
                        wire = answer; // the first reply: the one the fuzz input stands for
                    return answer;
                });
            RunTransaction(&transport, Transactions()[t]);
            if (wire.empty())
                continue;
            const std::string name = "fault" + std::to_string(fault) + "-transaction" + std::to_string(t);
            std::vector<uint8_t> seed{0x00};
            seed.insert(seed.end(), wire.begin(), wire.end());
            vkfuzz::WriteSeed(folder, name + "-wire", seed);
            ++written;

            vksim::SimFrameParser parser;
            const std::vector<vksim::SimFrame> frames = parser.Feed(wire.data(), wire.size());
            if (frames.empty())
                continue;
            std::vector<uint8_t> contents{0x01};
            for (const vksim::SimFrame& frame : frames)
            {
                std::vector<uint8_t> content = vksim::FrameContent(frame.address, frame.cmd_id, frame.data);
                content.resize(content.size() - 2); // the harness adds the CRC
                contents.push_back(static_cast<uint8_t>(std::min<size_t>(content.size(), 255)));
                contents.insert(contents.end(), content.begin(), content.end());
            }
            vkfuzz::WriteSeed(folder, name + "-contents", contents);
            ++written;
        }
    }
    std::printf("%d seeds in %s\n", written, folder);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vkfuzz::Prepare();
    if (const char* folder = std::getenv("VK_FUZZ_WRITE_SEEDS"))
    {
        WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t input_size)
{
    vkfuzz::Prepare();
    const std::vector<uint8_t> wire = ReplyBytes(input, input_size);
    const uint8_t* data = wire.data();
    const size_t size = wire.size();

    uint8_t content[KIVON_CONTROL_HOST_MAX_CONTENT];
    KivonFrameReceiver receiver(content);
    for (size_t i = 0; i < size; ++i)
    {
        if (receiver.Push(data[i]))
            KivonFrame::Check(content, receiver.Count());
    }

    uint8_t unstuffed[2048];
    if (size <= sizeof(unstuffed))
        KivonFrame::Unstuff(data, size, unstuffed);

    CInputTransport transport(data, size);
    for (const Transaction& transaction : Transactions())
        RunTransaction(&transport, transaction);
    return 0;
}
