// Every reply decoder on arbitrary response records: the first input byte picks the decoder,
// the rest is the record as a link would hand it over (its length being the record's length).
// With VK_FUZZ_WRITE_SEEDS=<folder> it writes its seed corpus instead: for each decoder, the
// records it accepts among the simulated device's replies to the device commands.
#include "fuzz/FuzzSupport.h"

#include "device_data_object/model/Filter.h"
#include "kivon/DanteDeviceCommunication.h"
#include "kivon/KivonControlCommunication.h"
#include "sim/SimKivonDevice.h"

#include <QDateTime>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using KDC = KivonDeviceCommunication;
using RESPONSE = ResponseInterface::RESPONSE;
// True when the decoder took the record as a successful reply.
using Decode = std::function<bool(DanteDeviceCommunication&, const RESPONSE*, unsigned long)>;

template <typename Fn, typename Tuple, size_t... I>
KDC::RESULT Invoke(DanteDeviceCommunication& c, Fn fn, const RESPONSE* r, unsigned long l, Tuple& outputs,
                   std::index_sequence<I...>)
{
    return (c.*fn)(r, l, &std::get<I>(outputs)...);
}

template <typename... Args>
Decode Call(KDC::RESULT (KDC::*fn)(const RESPONSE*, unsigned long, Args...))
{
    return [fn](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
    {
        // Zero-initialised outputs of every kind the decoders take.
        std::tuple<typename std::remove_pointer<Args>::type...> outputs{};
        (void)outputs;
        return Invoke(c, fn, r, l, outputs, std::index_sequence_for<Args...>()) == KDC::SUCCESS;
    };
}

const std::vector<Decode>& Decoders()
{
    static const std::vector<Decode> decoders = []
    {
        std::vector<Decode> d = {
            Call(&KDC::SetVerboseResponse),
            Call(&KDC::SetLogicIdResponse),
            Call(&KDC::GetLogicIdResponse),
            Call(&KDC::GetIdentifydResponse),
            Call(&KDC::SetMuteLegacyResponse),
            Call(&KDC::SetPresetLegacyResponse),
            Call(&KDC::SetSwitchLegacyResponse),
            Call(&KDC::UserEqSetFilterLegacyResponse),
            Call(&KDC::SetGainDelayLegacyResponse),
            Call(&KDC::GetGainDelayCrcLegacyResponse),
            Call(&KDC::UserEqSaveLegacyResponse),
            Call(&KDC::UserEqGetCrcLegacyResponse),
            Call(&KDC::Set8BiquadLegacyResponse),
            Call(&KDC::Get8BiquadCrcLegacyResponse),
            Call(&KDC::SetPsuShutdownLegacyResponse),
            Call(&KDC::RestoreFactorySettingsLegacyResponse),
            Call(&KDC::RecallAdvancedPresetLegacyResponse),
            Call(&KDC::StoreAdvancedPresetLegacyResponse),
            Call(&KDC::GetAdvancedPresetLegacyResponse),
            Call(&KDC::ClearAdvancedPresetLegacyResponse),
            Call(&KDC::LockProcessorLegacyResponse),
            Call(&KDC::UnlockProcessorLegacyResponse),
            Call(&KDC::Set12EqFilterLegacyResponse),
            Call(&KDC::Set12EqFilterDescriptorLegacyResponse),
            Call(&KDC::SetXoverFilterLegacyResponse),
            Call(&KDC::SetXoverFilterDescriptorLegacyResponse),
            Call(&KDC::SetDynamicRangeCompressionLegacyResponse),
            Call(&KDC::SetDynamicRangeCompressionDescriptorLegacyResponse),
            Call(&KDC::GetDynamicRangeCompressionDescriptorLegacyResponse),
            Call(&KDC::SetSwitchResponse),
            Call(&KDC::SetGainResponse),
            Call(&KDC::SetDelayResponse),
            Call(&KDC::SetPolarityResponse),
            Call(&KDC::SetMuteResponse),
            Call(&KDC::SetAccelerometerResponse),
            Call(&KDC::SetStorageMemBayResponse),
            Call(&KDC::SetDateTimeResponse),
            Call(&KDC::SetFlashLedResponse),
            Call(&KDC::SetSpeakerTestResponse),
            Call(&KDC::SetQueueResponse),
            Call(&KDC::SetFirmwareUpgradeResponse),
            Call(&KDC::SetSystemResetResponse),
            Call(&KDC::Set4EQResponse),
            Call(&KDC::SetInputBackupResponse),
            Call(&KDC::SetCompressorResponse),
            Call(&KDC::SetMixerResponse),
            Call(&KDC::SetCustomLabelResponse),
            Call(&KDC::SetFirFilterResponse),
            Call(&KDC::SetIdentifyResponse),
            Call(&KDC::SetSystemLockResponse),
            Call(&KDC::SetHardwarePresetResponse),
            Call(&KDC::GetVersionResponse),
            Call(&KDC::GetSwitchResponse),
            Call(&KDC::GetGainResponse),
            Call(&KDC::GetDelayResponse),
            Call(&KDC::GetPolarityResponse),
            Call(&KDC::GetMuteResponse),
            Call(&KDC::GetStorageMemBayResponse),
            Call(&KDC::GetDateTimeResponse),
            Call(&KDC::GetFlashLedResponse),
            Call(&KDC::GetNfcUniqueIdResponse),
            Call(&KDC::GetIRUniqueIdResponse),
            Call(&KDC::GetSpeakerTestResponse),
            Call(&KDC::GetDeviceUniqueIdResponse),
            Call(&KDC::GetCustomLabelResponse),
            Call(&KDC::Get4EQResponse),
            Call(&KDC::GetInputBackupResponse),
            Call(&KDC::GetMixerResponse),
            Call(&KDC::GetCompressorResponse),
            Call(&KDC::GetSystemLockResponse),
            Call(&KDC::GetHardwarePresetResponse),
            Call(&KDC::GetLogRecordResponse),
        };
        // Decoders whose buffers carry a size: the sizes the callers pass.
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                int page = 0;
                unsigned char data[4];
                unsigned long packet = 0;
                return c.GetAdvancedCapabilityResponse(r, l, &page, data, sizeof(data), &packet) == KDC::SUCCESS;
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                int block = 0;
                unsigned char data[128];
                unsigned long count = 0, packet = 0;
                return c.GetQueueResponse(r, l, &block, data, sizeof(data), &count, &packet) == KDC::SUCCESS;
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                int block = 0;
                unsigned int page = 0;
                unsigned char data[128];
                unsigned long packet = 0;
                return c.GetFirFilterResponse(r, l, &block, &page, data, sizeof(data), &packet) == KDC::SUCCESS;
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                unsigned long packet = 0;
                int channel = 0;
                short gain = 0;
                unsigned short delay = 0;
                bool polarity = false;
                KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR descriptor[12];
                return c.Get12EqFilterDescriptorLegacyResponse(r, l, &packet, &channel, &gain, &delay, &polarity,
                                                               descriptor, sizeof(descriptor)) == KDC::SUCCESS;
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                unsigned long packet = 0;
                int channel = 0;
                KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR descriptor[2];
                return c.GetXoverFilterDescriptorLegacyResponse(r, l, &packet, &channel, descriptor,
                                                                sizeof(descriptor)) == KDC::SUCCESS;
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                int block = 0;
                unsigned long packet = 0;
                QString name;
                const bool set = c.SetCustomNameCommandResponse(r, l, &block, &packet) == KDC::SUCCESS;
                return c.GetCustomNameCommandResponse(r, l, &block, &name, &packet) == KDC::SUCCESS || set;
            });
        d.push_back(
            [](DanteDeviceCommunication&, const RESPONSE* r, unsigned long l)
            {
                KivonControlCommunication control;
                unsigned short version = 0, tcp = 0, udp = 0, discover = 0;
                QString mac, ip, mask, gateway, name;
                bool dhcp = false;
                int accepted = 0;
                accepted += control.DiscoverResponse(r, l) == KivonControlCommunication::SUCCESS;
                accepted += control.OfflineResponse(r, l) == KivonControlCommunication::SUCCESS;
                accepted += control.GetVersionResponse(r, l, &version) == KivonControlCommunication::SUCCESS;
                accepted += control.GetParametersResponse(r, l, &mac, &ip, &mask, &gateway, &tcp, &udp, &discover,
                                                          &dhcp) == KivonControlCommunication::SUCCESS;
                accepted += control.GetNameResponse(r, l, &name) == KivonControlCommunication::SUCCESS;
                return accepted > 0;
            });
        return d;
    }();
    return decoders;
}

// A record as a link makes it from a device's reply: the echoes of the command and the reply's
// id and data.
std::vector<uint8_t> Record(uint16_t rsp_id, const std::vector<uint8_t>& data, int32_t bank_id, int32_t block_id)
{
    RESPONSE response;
    std::memset(&response, 0, sizeof(response));
    response.header.communication_uid = 7;
    response.header.sender_id = 1;
    response.header.result = KDC::SUCCESS;
    response.header.packet_unique_id = 42;
    response.header.bank_id = bank_id;
    response.header.block_id = block_id;
    response.payload.rsp_id = rsp_id;
    const size_t size = std::min(data.size(), sizeof(response.payload.data));
    std::memcpy(response.payload.data, data.data(), size);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&response);
    return std::vector<uint8_t>(bytes, bytes + sizeof(response.header) + sizeof(response.payload.rsp_id) + size);
}

// Each decoder's accepted records among the simulated device's replies to the command ids of the
// device protocol's ranges, asked with no data, a block and a bank with a block; at most a few
// per decoder. Decoders that accept none get the first reply of the plainest kind.
void WriteSeeds(const char* folder)
{
    vksim::CSimKivonDevice device;
    std::vector<std::vector<uint8_t>> replies; // rsp id and data, as records of either header kind
    const std::vector<std::vector<uint8_t>> requests = {{}, {0x01, 0x00}, {0x00, 0x01, 0x00}};
    for (const uint16_t group : {0x0000, 0x0100, 0x1000, 0x1100, 0xA000, 0xB000, 0xC000, 0xD000})
        for (uint16_t low = 0; low < 0x100; ++low)
        {
            const uint16_t cmd_id = static_cast<uint16_t>(group | low);
            for (const std::vector<uint8_t>& request : requests)
            {
                const vksim::SimDeviceReply reply = device.Handle(cmd_id, request);
                if (!reply.answered || reply.data.size() <= 1)
                    continue; // silence, or an error status
                replies.push_back(Record(reply.rsp_id, reply.data, UNDEFINED, UNDEFINED));
                replies.push_back(Record(reply.rsp_id, reply.data, UNDEFINED, 1));
            }
        }
    const std::vector<Decode>& decoders = Decoders();
    int written = 0;
    for (size_t index = 0; index < decoders.size(); ++index)
    {
        int kept = 0;
        for (const std::vector<uint8_t>& record : replies)
        {
            DanteDeviceCommunication communication;
            if (!decoders[index](communication, reinterpret_cast<const RESPONSE*>(record.data()),
                                 static_cast<unsigned long>(record.size())))
                continue;
            std::vector<uint8_t> seed{static_cast<uint8_t>(index)};
            seed.insert(seed.end(), record.begin(), record.end());
            vkfuzz::WriteSeed(folder, "decoder" + std::to_string(index) + "-" + std::to_string(kept), seed);
            ++written;
            if (++kept == 3)
                break;
        }
        if (kept == 0 && !replies.empty())
        {
            std::vector<uint8_t> seed{static_cast<uint8_t>(index)};
            seed.insert(seed.end(), replies.front().begin(), replies.front().end());
            vkfuzz::WriteSeed(folder, "decoder" + std::to_string(index) + "-any", seed);
            ++written;
        }
    }
    std::printf("%d seeds for %zu decoders in %s\n", written, decoders.size(), folder);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkfuzz::Prepare();
    if (size < 1)
        return 0;
    const std::vector<Decode>& decoders = Decoders();
    const Decode& decode = decoders[data[0] % decoders.size()];
    // The record lives in a buffer of exactly the bytes that arrived, so reading past them is caught
    // (an empty record still gets a buffer of its own, of no usable byte).
    const size_t length = std::min(size - 1, sizeof(RESPONSE));
    std::unique_ptr<uint8_t[]> record(new uint8_t[length]);
    if (length > 0)
        std::memcpy(record.get(), data + 1, length);
    DanteDeviceCommunication communication;
    decode(communication, reinterpret_cast<const RESPONSE*>(record.get()), static_cast<unsigned long>(length));
    return 0;
}
