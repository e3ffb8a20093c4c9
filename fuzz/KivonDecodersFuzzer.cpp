// Every reply decoder on arbitrary response records: the first input byte picks the decoder,
// the rest is the record as a link would hand it over (its length being the record's length).
#include "fuzz/FuzzSupport.h"

#include "device_data_object/model/Filter.h"
#include "kivon/DanteDeviceCommunication.h"
#include "kivon/KivonControlCommunication.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using KDC = KivonDeviceCommunication;
using RESPONSE = ResponseInterface::RESPONSE;
using Decode = std::function<void(DanteDeviceCommunication&, const RESPONSE*, unsigned long)>;

template <typename Fn, typename Tuple, size_t... I>
void Invoke(DanteDeviceCommunication& c, Fn fn, const RESPONSE* r, unsigned long l, Tuple& outputs,
            std::index_sequence<I...>)
{
    (c.*fn)(r, l, &std::get<I>(outputs)...);
}

template <typename... Args>
Decode Call(KDC::RESULT (KDC::*fn)(const RESPONSE*, unsigned long, Args...))
{
    return [fn](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
    {
        // Zero-initialised outputs of every kind the decoders take.
        std::tuple<typename std::remove_pointer<Args>::type...> outputs{};
        (void)outputs;
        Invoke(c, fn, r, l, outputs, std::index_sequence_for<Args...>());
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
                c.GetAdvancedCapabilityResponse(r, l, &page, data, sizeof(data), &packet);
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                int block = 0;
                unsigned char data[128];
                unsigned long count = 0, packet = 0;
                c.GetQueueResponse(r, l, &block, data, sizeof(data), &count, &packet);
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                int block = 0;
                unsigned int page = 0;
                unsigned char data[128];
                unsigned long packet = 0;
                c.GetFirFilterResponse(r, l, &block, &page, data, sizeof(data), &packet);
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
                c.Get12EqFilterDescriptorLegacyResponse(r, l, &packet, &channel, &gain, &delay, &polarity, descriptor,
                                                        sizeof(descriptor));
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                unsigned long packet = 0;
                int channel = 0;
                KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR descriptor[2];
                c.GetXoverFilterDescriptorLegacyResponse(r, l, &packet, &channel, descriptor, sizeof(descriptor));
            });
        d.push_back(
            [](DanteDeviceCommunication& c, const RESPONSE* r, unsigned long l)
            {
                int block = 0;
                unsigned long packet = 0;
                QString name;
                c.SetCustomNameCommandResponse(r, l, &block, &packet);
                c.GetCustomNameCommandResponse(r, l, &block, &name, &packet);
            });
        d.push_back(
            [](DanteDeviceCommunication&, const RESPONSE* r, unsigned long l)
            {
                KivonControlCommunication control;
                unsigned short version = 0, tcp = 0, udp = 0, discover = 0;
                QString mac, ip, mask, gateway, name;
                bool dhcp = false;
                control.DiscoverResponse(r, l);
                control.OfflineResponse(r, l);
                control.GetVersionResponse(r, l, &version);
                control.GetParametersResponse(r, l, &mac, &ip, &mask, &gateway, &tcp, &udp, &discover, &dhcp);
                control.GetNameResponse(r, l, &name);
            });
        return d;
    }();
    return decoders;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vkfuzz::Prepare();
    if (size < 1)
        return 0;
    const std::vector<Decode>& decoders = Decoders();
    const Decode& decode = decoders[data[0] % decoders.size()];
    // The record lives in a buffer of exactly the bytes that arrived, so reading past them is caught.
    const size_t length = std::min(size - 1, sizeof(RESPONSE));
    std::unique_ptr<uint8_t[]> record(new uint8_t[length + 1]);
    std::memcpy(record.get(), data + 1, length);
    DanteDeviceCommunication communication;
    decode(communication, reinterpret_cast<const RESPONSE*>(record.get()), static_cast<unsigned long>(length));
    return 0;
}
