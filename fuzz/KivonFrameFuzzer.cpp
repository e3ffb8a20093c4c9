// The reply side of the frame layer on arbitrary bytes: the receive state machine and content
// check, and whole transactions (a host command and a SafeBridge relay) answered by those bytes.
#include "fuzz/FuzzSupport.h"

#include "ethernet/NetworkInterface.h"
#include "kivon/KivonControlHost.h"
#include "kivon/KivonFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
        const size_t length = std::min<size_t>(data[i++], size - i);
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
    KivonControlHost host;
    host.Initialize(&transport, 2, 1000);
    host.SetBusyPause(0);
    host.SetBusyLimit(0);

    unsigned long nodes = 0;
    host.GetNodesNumber(1, &nodes);
    KIVON_CONTROL_HOST_SUBNET_STATUS_LIST list;
    unsigned long list_length = 0;
    host.GetSubnetStatus(0, &list, &list_length);
    KIVON_CONTROL_HOST_SYSTEM_PARAMETERS parameters{};
    host.GetSystemParameters(13, &parameters);
    char name[21];
    host.GetRouterName(name, sizeof(name));

    const uint8_t request[2] = {0x03, 0x00};
    unsigned short rsp_id = 0;
    uint8_t reply[16]; // small on purpose: larger replies must be refused, not copied
    unsigned long reply_length = 0;
    host.SafeBridge(0, 1, 100, 0xB003, request, sizeof(request), &rsp_id, reply, sizeof(reply), &reply_length);
    return 0;
}
