#include "kivon/KivonDeviceCommunication.h"

#include "tests/kivon/KivonTestSupport.h"
#include "tests/support/AssertExpectation.h"

#include <QDateTime>

#include "device_data_object/model/Filter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace kivontest;
using KDC = KivonDeviceCommunication;
using RESPONSE = ResponseInterface::RESPONSE;

namespace
{
// Runs one decoder on a record; `touched` tells whether any value output moved from its sentinel.
using Decode = std::function<KDC::RESULT(KDC&, const RESPONSE*, unsigned long, unsigned long* packet, bool* touched)>;

enum IdRule
{
    NONE,   // header id must be UNDEFINED
    DEFINED // header id must be defined
};

struct DecoderCase
{
    const char* name;
    uint16_t rsp_id;
    std::set<unsigned long> lengths; // record lengths accepted
    IdRule bank;
    IdRule block;
    bool checks_id; // a foreign response id is refused
    Decode decode;
};

constexpr int BLOCK = 5;

template <typename... Outputs>
Decode Bare(KDC::RESULT (KDC::*fn)(const RESPONSE*, unsigned long, unsigned long*))
{
    return [fn](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
    {
        *touched = false;
        return (c.*fn)(r, l, p);
    };
}

Decode BlockAck(KDC::RESULT (KDC::*fn)(const RESPONSE*, unsigned long, int*, unsigned long*))
{
    return [fn](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
    {
        int block = -100;
        *touched = false;
        return (c.*fn)(r, l, &block, p);
    };
}

Decode PageAck(KDC::RESULT (KDC::*fn)(const RESPONSE*, unsigned long, int*, unsigned int*, unsigned long*))
{
    return [fn](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
    {
        int block = -100;
        unsigned int page = 777;
        const KDC::RESULT result = (c.*fn)(r, l, &block, &page, p);
        *touched = page != 777;
        return result;
    };
}

template <typename T>
Decode OneValue(KDC::RESULT (KDC::*fn)(const RESPONSE*, unsigned long, int*, T*, unsigned long*), T sentinel)
{
    return [fn, sentinel](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
    {
        int block = -100;
        T value = sentinel;
        const KDC::RESULT result = (c.*fn)(r, l, &block, &value, p);
        *touched = !(value == sentinel);
        return result;
    };
}

const QString SENTINEL_TEXT("sentinel");

std::vector<DecoderCase> AllDecoders()
{
    std::vector<DecoderCase> cases = {
        // understood by every device
        {"set verbose", KIVON_SET_VERBOSE_CMD_ID, {38}, NONE, NONE, true, Bare(&KDC::SetVerboseResponse)},
        {"set logic id", KIVON_SET_LOGIC_ID_CMD_ID, {38}, NONE, NONE, true, Bare(&KDC::SetLogicIdResponse)},
        {"get logic id",
         KIVON_GET_LOGIC_ID_CMD_ID,
         {40},
         NONE,
         NONE,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int value = -100;
             const KDC::RESULT result = c.GetLogicIdResponse(r, l, &value, p);
             *touched = value != -100;
             return result;
         }},
        {"get identify",
         KIVON_GET_IDENTIFY_CMD_ID,
         {41},
         NONE,
         DEFINED,
         true,
         OneValue(&KDC::GetIdentifydResponse, true)},
        // older generation
        {"legacy mute", KIVON_SET_MUTE_LEGACY_CMD_ID, {38}, NONE, NONE, true, Bare(&KDC::SetMuteLegacyResponse)},
        {"legacy preset", KIVON_SET_PRESET_LEGACY_CMD_ID, {38}, NONE, NONE, true, Bare(&KDC::SetPresetLegacyResponse)},
        {"legacy switch",
         KIVON_SET_SWITCH_LEGACY_CMD_ID,
         {38, 40},
         NONE,
         NONE,
         true,
         Bare(&KDC::SetSwitchLegacyResponse)},
        {"user eq filter",
         KIVON_USER_EQ_SET_FILTER_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::UserEqSetFilterLegacyResponse)},
        {"gain delay by bank",
         KIVON_SET_GAIN_DELAY_LEGACY_CMD_ID,
         {38},
         DEFINED,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int bank = -100, block = -100;
             *touched = false;
             return c.SetGainDelayLegacyResponse(r, l, &bank, &block, p);
         }},
        {"gain delay crc",
         KIVON_GET_GAIN_DELAY_CRC_LEGACY_CMD_ID,
         {40},
         NONE,
         NONE,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             unsigned short crc = 4242;
             const KDC::RESULT result = c.GetGainDelayCrcLegacyResponse(r, l, &crc, p);
             *touched = crc != 4242;
             return result;
         }},
        {"user eq save",
         KIVON_USER_EQ_SAVE_LEGACY_CMD_ID,
         {38},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int id = -100;
             *touched = false;
             return c.UserEqSaveLegacyResponse(r, l, &id, p);
         }},
        {"user eq crc",
         KIVON_USER_EQ_GET_CRC_LEGACY_CMD_ID,
         {40},
         NONE,
         NONE,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             unsigned short crc = 4242;
             const KDC::RESULT result = c.UserEqGetCrcLegacyResponse(r, l, &crc, p);
             *touched = crc != 4242;
             return result;
         }},
        {"eight biquads",
         KIVON_SET_8_BIQUAD_LEGACY_CMD_ID,
         {38},
         DEFINED,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int bank = -100, block = -100;
             *touched = false;
             return c.Set8BiquadLegacyResponse(r, l, &bank, &block, p);
         }},
        {"eight biquads crc",
         KIVON_GET_8_BIQUAD_CRC_LEGACY_CMD_ID,
         {40},
         DEFINED,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int bank = -100, block = -100;
             unsigned short crc = 4242;
             const KDC::RESULT result = c.Get8BiquadCrcLegacyResponse(r, l, &bank, &block, &crc, p);
             *touched = crc != 4242;
             return result;
         }},
        {"capability page",
         KIVON_GET_ADVANCED_CAPABILITY_CMD_ID,
         {43},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int page = -100;
             unsigned char data[4] = {9, 9, 9, 9};
             const KDC::RESULT result = c.GetAdvancedCapabilityResponse(r, l, &page, data, 4, p);
             *touched = data[0] != 9;
             return result;
         }},
        {"psu shutdown",
         KIVON_SET_PSU_SHUTDOWN_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::SetPsuShutdownLegacyResponse)},
        {"factory settings",
         KIVON_RESTORE_FACTORY_SETTINGS_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::RestoreFactorySettingsLegacyResponse)},
        {"recall preset",
         KIVON_RECALL_ADVANCED_PRESET_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::RecallAdvancedPresetLegacyResponse)},
        {"store preset",
         KIVON_STORE_ADVANCED_PRESET_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::StoreAdvancedPresetLegacyResponse)},
        {"get preset",
         KIVON_GET_ADVANCED_PRESET_LEGACY_CMD_ID,
         {62},
         NONE,
         NONE,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int id = -100;
             QString name = SENTINEL_TEXT;
             QDateTime when;
             bool used = true;
             const KDC::RESULT result = c.GetAdvancedPresetLegacyResponse(r, l, p, &id, &name, &when, &used);
             *touched = id != -100 || name != SENTINEL_TEXT || !when.isNull() || !used;
             return result;
         }},
        {"clear preset",
         KIVON_CLEAR_ADVANCED_PRESET_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::ClearAdvancedPresetLegacyResponse)},
        {"lock processor",
         KIVON_LOCK_PROCESSOR_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::LockProcessorLegacyResponse)},
        {"unlock processor",
         KIVON_UNLOCK_PROCESSOR_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::UnlockProcessorLegacyResponse)},
        // legacy processor channels
        {"12-band raw",
         KIVON_SET_12EQ_FILTER_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::Set12EqFilterLegacyResponse)},
        {"12-band descriptor",
         KIVON_SET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::Set12EqFilterDescriptorLegacyResponse)},
        {"12-band read back",
         KIVON_GET_12EQ_FILTER_DESCRIPTOR_LEGACY_CMD_ID,
         {142},
         NONE,
         NONE,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int channel = -100;
             short gain = -100;
             unsigned short delay = 4242;
             bool polarity = true;
             KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR descriptor[12];
             std::memset(descriptor, 0x55, sizeof(descriptor));
             const KDC::RESULT result = c.Get12EqFilterDescriptorLegacyResponse(
                 r, l, p, &channel, &gain, &delay, &polarity, descriptor, sizeof(descriptor));
             *touched = channel != -100 || gain != -100 || delay != 4242 || !polarity || descriptor[0].type != 0x5555;
             return result;
         }},
        {"crossover raw",
         KIVON_SET_XOVER_FILTER_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::SetXoverFilterLegacyResponse)},
        {"crossover descriptor",
         KIVON_SET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::SetXoverFilterDescriptorLegacyResponse)},
        {"crossover read back",
         KIVON_GET_XOVER_FILTER_DESCRIPTOR_LEGACY_CMD_ID,
         {48},
         NONE,
         NONE,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int channel = -100;
             KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR descriptor[2];
             std::memset(descriptor, 0x55, sizeof(descriptor));
             const KDC::RESULT result =
                 c.GetXoverFilterDescriptorLegacyResponse(r, l, p, &channel, descriptor, sizeof(descriptor));
             *touched = channel != -100 || descriptor[0].code != 0x5555;
             return result;
         }},
        {"compressor raw",
         KIVON_SET_DYNAMIC_RANGE_COMPRESSION_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::SetDynamicRangeCompressionLegacyResponse)},
        {"compressor descriptor",
         KIVON_SET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID,
         {38},
         NONE,
         NONE,
         true,
         Bare(&KDC::SetDynamicRangeCompressionDescriptorLegacyResponse)},
        {"compressor read back",
         KIVON_GET_DYNAMIC_RANGE_COMPRESSION_DESCRIPTOR_LEGACY_CMD_ID,
         {56},
         NONE,
         NONE,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int channel = -100;
             KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR descriptor;
             std::memset(&descriptor, 0x55, sizeof(descriptor));
             const KDC::RESULT result =
                 c.GetDynamicRangeCompressionDescriptorLegacyResponse(r, l, p, &channel, &descriptor);
             *touched = channel != -100 || descriptor.attack != 0x5555;
             return result;
         }},
        // current family, set side
        {"set switch", KIVON_SET_SWITCH_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetSwitchResponse)},
        {"set gain", KIVON_SET_GAIN_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetGainResponse)},
        {"set delay", KIVON_SET_DELAY_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetDelayResponse)},
        {"set polarity", KIVON_SET_POLARITY_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetPolarityResponse)},
        {"set mute", KIVON_SET_MUTE_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetMuteResponse)},
        {"set accelerometer",
         KIVON_SET_ACCELEROMETER_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetAccelerometerResponse)},
        {"set storage bay",
         KIVON_SET_STORAGE_MEM_BAY_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetStorageMemBayResponse)},
        {"set date time", KIVON_SET_DATE_TIME_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetDateTimeResponse)},
        {"set flash led", KIVON_SET_FLASH_LED_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetFlashLedResponse)},
        {"set speaker test",
         KIVON_SET_SPEAKER_TEST_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetSpeakerTestResponse)},
        {"set queue", KIVON_SET_QUEUE_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetQueueResponse)},
        {"firmware page",
         KIVON_SET_FIRMWARE_UPGRADE_CMD_ID,
         {44},
         NONE,
         DEFINED,
         true,
         PageAck(&KDC::SetFirmwareUpgradeResponse)},
        {"system reset",
         KIVON_SET_SYSTEM_RESET_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetSystemResetResponse)},
        {"set 4-filter bank",
         KIVON_SET_4EQ_FILTER_DESCRIPTOR_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::Set4EQResponse)},
        {"set input backup",
         KIVON_SET_INPUT_BACKUP_MODE_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetInputBackupResponse)},
        {"set compressor",
         KIVON_SET_DYNAMIC_RANGE_COMPRESSION_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetCompressorResponse)},
        {"set mixer", KIVON_SET_10IN_MIXER_OUT_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetMixerResponse)},
        {"set custom label",
         KIVON_SET_CUSTOM_LABEL_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetCustomLabelResponse)},
        {"FIR page", KIVON_SET_FIR_FILTER_CMD_ID, {44}, NONE, DEFINED, true, PageAck(&KDC::SetFirFilterResponse)},
        {"set identify", KIVON_SET_IDENTIFY_CMD_ID, {40}, NONE, DEFINED, true, BlockAck(&KDC::SetIdentifyResponse)},
        {"set system lock",
         KIVON_SET_SYSTEM_LOCK_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetSystemLockResponse)},
        {"set hardware preset",
         KIVON_SET_HARDWARE_PRESET_CMD_ID,
         {40},
         NONE,
         DEFINED,
         true,
         BlockAck(&KDC::SetHardwarePresetResponse)},
        // current family, get side
        {"get version",
         KIVON_GET_VERSION_CMD_ID,
         {66},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             QString name = SENTINEL_TEXT, version = SENTINEL_TEXT;
             const KDC::RESULT result = c.GetVersionResponse(r, l, &block, &name, &version, p);
             *touched = name != SENTINEL_TEXT || version != SENTINEL_TEXT;
             return result;
         }},
        {"get switch", KIVON_GET_SWITCH_CMD_ID, {41}, NONE, DEFINED, true, OneValue(&KDC::GetSwitchResponse, -100)},
        {"get gain", KIVON_GET_GAIN_CMD_ID, {44}, NONE, DEFINED, true, OneValue(&KDC::GetGainResponse, -100.0)},
        {"get delay", KIVON_GET_DELAY_CMD_ID, {44}, NONE, DEFINED, true, OneValue(&KDC::GetDelayResponse, 4242u)},
        {"get polarity",
         KIVON_GET_POLARITY_CMD_ID,
         {41},
         NONE,
         DEFINED,
         true,
         OneValue(&KDC::GetPolarityResponse, true)},
        {"get mute", KIVON_GET_MUTE_CMD_ID, {41}, NONE, DEFINED, true, OneValue(&KDC::GetMuteResponse, true)},
        {"get storage bay",
         KIVON_GET_STORAGE_MEM_BAY_CMD_ID,
         {57},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             QString name = SENTINEL_TEXT;
             unsigned char bay = 99;
             const KDC::RESULT result = c.GetStorageMemBayResponse(r, l, &block, &name, &bay, p);
             *touched = name != SENTINEL_TEXT || bay != 99;
             return result;
         }},
        {"get date time",
         KIVON_GET_DATE_TIME_CMD_ID,
         {44},
         NONE,
         DEFINED,
         true,
         OneValue(&KDC::GetDateTimeResponse, 4242u)},
        {"get flash led",
         KIVON_GET_FLASH_LED_CMD_ID,
         {43},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             bool on = true;
             unsigned int option = 99, brightness = 99;
             const KDC::RESULT result = c.GetFlashLedResponse(r, l, &block, &on, &option, &brightness, p);
             *touched = !on || option != 99 || brightness != 99;
             return result;
         }},
        {"get NFC id",
         KIVON_GET_NFC_UNIQUE_ID_CMD_ID,
         {49},
         NONE,
         DEFINED,
         true,
         OneValue(&KDC::GetNfcUniqueIdResponse, SENTINEL_TEXT)},
        {"get IR id",
         KIVON_GET_IR_UNIQUE_ID_CMD_ID,
         {53},
         NONE,
         DEFINED,
         false,
         OneValue(&KDC::GetIRUniqueIdResponse, SENTINEL_TEXT)},
        {"get speaker test",
         KIVON_GET_SPEAKER_TEST_CMD_ID,
         {41},
         NONE,
         DEFINED,
         true,
         OneValue(&KDC::GetSpeakerTestResponse, static_cast<unsigned char>(99))},
        {"get queue",
         KIVON_GET_QUEUE_CMD_ID,
         {},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             unsigned char data[128];
             std::memset(data, 0x55, sizeof(data));
             unsigned long count = 4242;
             const KDC::RESULT result = c.GetQueueResponse(r, l, &block, data, sizeof(data), &count, p);
             *touched = count != 4242 || data[0] != 0x55;
             return result;
         }},
        {"get device id",
         KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID,
         {53},
         NONE,
         DEFINED,
         false,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             QString id = SENTINEL_TEXT;
             const KDC::RESULT result = c.GetDeviceUniqueIdResponse(r, l, &id, &block, p);
             *touched = id != SENTINEL_TEXT;
             return result;
         }},
        {"get custom label",
         KIVON_GET_CUSTOM_LABEL_CMD_ID,
         {56},
         NONE,
         DEFINED,
         false,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             QString label = SENTINEL_TEXT;
             const KDC::RESULT result = c.GetCustomLabelResponse(r, l, &label, &block, p);
             *touched = label != SENTINEL_TEXT;
             return result;
         }},
        {"get 4-filter bank",
         KIVON_GET_4EQ_FILTER_DESCRIPTOR_CMD_ID,
         {100},
         NONE,
         DEFINED,
         false,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100, id = -100;
             QList<CFilter> filters;
             const KDC::RESULT result = c.Get4EQResponse(r, l, &filters, &id, &block, p);
             *touched = id != -100 || !filters.isEmpty();
             return result;
         }},
        {"get input backup",
         KIVON_GET_INPUT_BACKUP_MODE_CMD_ID,
         {49},
         NONE,
         DEFINED,
         false,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100, type = -100;
             double frequency = -1, threshold = -1;
             const KDC::RESULT result = c.GetInputBackupResponse(r, l, &type, &frequency, &threshold, &block, p);
             *touched = type != -100 || frequency != -1 || threshold != -1;
             return result;
         }},
        {"get mixer",
         KIVON_GET_10IN_MIXER_OUT_CMD_ID,
         {81},
         NONE,
         DEFINED,
         false,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             QList<double> levels{42.0};
             const KDC::RESULT result = c.GetMixerResponse(r, l, &levels, &block, p);
             *touched = levels != QList<double>{42.0};
             return result;
         }},
        {"get compressor",
         KIVON_GET_DYNAMIC_RANGE_COMPRESSION_CMD_ID,
         {281},
         NONE,
         DEFINED,
         false,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             double v[6] = {-1, -1, -1, -1, -1, -1};
             bool bypass = true;
             const KDC::RESULT result =
                 c.GetCompressorResponse(r, l, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &bypass, &block, p);
             *touched = !bypass;
             for (double x : v)
                 *touched = *touched || x != -1;
             return result;
         }},
        {"get FIR page",
         KIVON_GET_FIR_FILTER_CMD_ID,
         {172},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             unsigned int page = 777;
             unsigned char data[128];
             std::memset(data, 0x55, sizeof(data));
             const KDC::RESULT result = c.GetFirFilterResponse(r, l, &block, &page, data, sizeof(data), p);
             *touched = page != 777 || data[0] != 0x55;
             return result;
         }},
        {"get system lock",
         KIVON_GET_SYSTEM_LOCK_CMD_ID,
         {45},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             unsigned char lock = 99;
             unsigned int configuration = 4242;
             const KDC::RESULT result = c.GetSystemLockResponse(r, l, &block, p, &lock, &configuration);
             *touched = lock != 99 || configuration != 4242;
             return result;
         }},
        {"get hardware preset",
         KIVON_GET_HARDWARE_PRESET_CMD_ID,
         {41},
         NONE,
         DEFINED,
         true,
         OneValue(&KDC::GetHardwarePresetResponse, -100)},
        {"get log record",
         KIVON_GET_LOG_RECORD_CMD_ID,
         {117},
         NONE,
         DEFINED,
         true,
         [](KDC& c, const RESPONSE* r, unsigned long l, unsigned long* p, bool* touched)
         {
             int block = -100;
             bool eof = true;
             unsigned int id = 4242, when = 4242, active = 4242;
             QString text = SENTINEL_TEXT;
             const KDC::RESULT result = c.GetLogRecordResponse(r, l, &block, &eof, &id, &when, &active, &text, p);
             *touched = !eof || id != 4242 || when != 4242 || active != 4242 || text != SENTINEL_TEXT;
             return result;
         }},
    };
    for (unsigned long length = 41; length <= 169; ++length)
        cases[cases.size() - 11].lengths.insert(length); // the queue reply grows with its data
    return cases;
}

// A well-formed reply of the given record length: response id, echoed block id, zero data.
CReply ValidReply(const DecoderCase& c, unsigned long length, int result = KDC::SUCCESS)
{
    std::vector<uint8_t> data(length - 38, 0);
    if (c.block == DEFINED && data.size() >= 2)
        data[0] = BLOCK; // echoed block id (or page) right behind the response id
    return MakeReply(result, c.bank == DEFINED ? 3 : UNDEFINED, c.block == DEFINED ? BLOCK : UNDEFINED, 1234,
                     Payload(c.rsp_id, data));
}
}

TEST(KivonDeviceDecoders, EveryDecoderJudgesLengthHeaderAndIdWithoutFailedPreconditions)
{
    KDC communication;
    const auto cases = AllDecoders();
    ASSERT_EQ(cases[cases.size() - 11].rsp_id, KIVON_GET_QUEUE_CMD_ID);
    for (const DecoderCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        unsigned long packet = 0;
        bool touched = false;
        const unsigned long expected = *c.lengths.begin();

        for (unsigned long length : c.lengths)
        {
            CReply reply = ValidReply(c, length);
            packet = 0;
            EXPECT_EQ(c.decode(communication, &reply.record, reply.length, &packet, &touched), KDC::SUCCESS) << length;
            EXPECT_EQ(packet, 1234u);
        }

        // One byte off either side of the accepted lengths.
        for (unsigned long length : {*c.lengths.begin() - 1, *c.lengths.rbegin() + 1})
        {
            if (c.lengths.count(length))
                continue;
            CReply reply = ValidReply(c, std::max(length, 38ul));
            reply.length = length;
            packet = 0;
            EXPECT_EQ(c.decode(communication, &reply.record, reply.length, &packet, &touched), KDC::WRONG_LENGTH)
                << length;
            EXPECT_FALSE(touched) << length;
            EXPECT_EQ(packet, 1234u);
        }

        // What the link set is handed on; an unknown result is an error, never stale success.
        for (int result : {1, 2, 9, -1})
        {
            CReply reply = ValidReply(c, expected, result);
            packet = 0;
            const KDC::RESULT expected_result = result == 1 ? KDC::TIMEOUT : KDC::DEVICE_ERROR;
            EXPECT_EQ(c.decode(communication, &reply.record, reply.length, &packet, &touched), expected_result)
                << result;
            EXPECT_FALSE(touched);
            EXPECT_EQ(packet, 1234u);
        }

        // A header id that the command does not use.
        {
            CReply reply = ValidReply(c, expected);
            reply.record.header.bank_id = c.bank == DEFINED ? UNDEFINED : 1;
            EXPECT_EQ(c.decode(communication, &reply.record, reply.length, &packet, &touched), KDC::DEVICE_ERROR);
            EXPECT_FALSE(touched);
        }

        // Another response id.
        {
            CReply reply = ValidReply(c, expected);
            reply.record.payload.rsp_id = static_cast<uint16_t>(c.rsp_id ^ 0x0100);
            EXPECT_EQ(c.decode(communication, &reply.record, reply.length, &packet, &touched),
                      c.checks_id ? KDC::DEVICE_ERROR : KDC::SUCCESS);
            if (c.checks_id)
            {
                EXPECT_FALSE(touched);
            }
        }

        // Shorter than a header.
        {
            CReply reply = ValidReply(c, expected);
            EXPECT_EQ(c.decode(communication, &reply.record, 20, &packet, &touched), KDC::WRONG_LENGTH);
            EXPECT_FALSE(touched);
        }
    }
}

TEST(KivonDeviceDecoders, ValuesReadBack)
{
    KDC c;
    int block = 0;
    unsigned long packet = 0;

    CReply gain = MakeReply(0, UNDEFINED, 2, 8, Hex("03 B0 02 00 00 00 00 3F"));
    double gain_value = 0;
    EXPECT_EQ(c.GetGainResponse(&gain.record, gain.length, &block, &gain_value, &packet), KDC::SUCCESS);
    EXPECT_EQ(gain_value, 0.5);
    EXPECT_EQ(block, 2);
    EXPECT_EQ(packet, 8u);

    CReply delay = MakeReply(0, UNDEFINED, 0, 8, Hex("04 B0 00 00 DC 05 00 00"));
    unsigned int delay_value = 0;
    EXPECT_EQ(c.GetDelayResponse(&delay.record, delay.length, &block, &delay_value, &packet), KDC::SUCCESS);
    EXPECT_EQ(delay_value, 1500u);

    // A 16-byte name without terminator does not run into the version field.
    CReply version = MakeReply(0, UNDEFINED, 0, 8,
                               Concat(Concat(Hex("00 B0 00 00"), Text("NAME-OF-16-BYTES")),
                                      Concat(Text("1.2.3"), std::vector<uint8_t>(5, 0))));
    QString name, text;
    EXPECT_EQ(c.GetVersionResponse(&version.record, version.length, &block, &name, &text, &packet), KDC::SUCCESS);
    EXPECT_EQ(name, "NAME-OF-16-BYTES");
    EXPECT_EQ(text, "1.2.3");

    CReply nfc = MakeReply(0, UNDEFINED, 0, 8, Hex("16 B0 00 00 FF 01 02 03 04 05 06 07 08"));
    QString nfc_text = "x";
    EXPECT_EQ(c.GetNfcUniqueIdResponse(&nfc.record, nfc.length, &block, &nfc_text, &packet), KDC::SUCCESS);
    EXPECT_EQ(nfc_text, "x0807060504030201");
    CReply nfc_zero = MakeReply(0, UNDEFINED, 0, 8, Hex("16 B0 00 00 FF 00 00 00 00 00 00 00 00"));
    QString none;
    EXPECT_EQ(c.GetNfcUniqueIdResponse(&nfc_zero.record, nfc_zero.length, &block, &none, &packet), KDC::SUCCESS);
    EXPECT_TRUE(none.isEmpty());

    CReply device_id = MakeReply(0, UNDEFINED, 0, 8, Hex("1A B0 00 00 77 00 1A FF 0B 0C 0D 0E 0F 10 11 12 13"));
    QString uid;
    EXPECT_EQ(c.GetDeviceUniqueIdResponse(&device_id.record, device_id.length, &uid, &block, &packet), KDC::SUCCESS);
    EXPECT_EQ(uid, "001AFF0B0C0D0E0F10111213");

    CReply label = MakeReply(0, UNDEFINED, 1, 8, Concat(Hex("26 B0 01 00"), Text("ABCDEFGHIJKLMNOP")));
    QString label_text;
    EXPECT_EQ(c.GetCustomLabelResponse(&label.record, label.length, &label_text, &block, &packet), KDC::SUCCESS);
    EXPECT_EQ(label_text, "ABCDEFGHIJKLMNOP");

    // Latin-1 on the way out, UTF-8 on the way back.
    CReply bay = MakeReply(0, UNDEFINED, 1, 8, Concat(Hex("13 B0 01 00 02 E9 41"), std::vector<uint8_t>(14, 0)));
    QString bay_name;
    unsigned char bay_number = 0;
    EXPECT_EQ(c.GetStorageMemBayResponse(&bay.record, bay.length, &block, &bay_name, &bay_number, &packet),
              KDC::SUCCESS);
    EXPECT_EQ(bay_name, QString(QChar(0xFFFD)) + "A");
    EXPECT_EQ(bay_number, 2);

    CReply log = MakeReply(0, UNDEFINED, 0, 8,
                           Concat(Hex("1C B0 00 00 07 00 00 00 02 10 00 00 00 20 00 00 00"),
                                  Concat(Text("overheat"), std::vector<uint8_t>(56, 0))));
    bool eof = true;
    unsigned int record_id = 0, when = 0, active = 0;
    QString record_text;
    EXPECT_EQ(c.GetLogRecordResponse(&log.record, log.length, &block, &eof, &record_id, &when, &active, &record_text,
                                     &packet),
              KDC::SUCCESS);
    EXPECT_FALSE(eof) << "only the byte 1 ends the log";
    EXPECT_EQ(record_id, 7u);
    EXPECT_EQ(when, 16u);
    EXPECT_EQ(active, 32u);
    EXPECT_EQ(record_text, "overheat");

    CReply logic = MakeReply(0, UNDEFINED, UNDEFINED, 8, Hex("0B 00 34 12"));
    int logic_id = 0;
    EXPECT_EQ(c.GetLogicIdResponse(&logic.record, logic.length, &logic_id, &packet), KDC::SUCCESS);
    EXPECT_EQ(logic_id, 0x1234);

    CReply crc = MakeReply(0, UNDEFINED, UNDEFINED, 8, Hex("D1 00 12 34"));
    unsigned short crc_value = 0;
    EXPECT_EQ(c.GetGainDelayCrcLegacyResponse(&crc.record, crc.length, &crc_value, &packet), KDC::SUCCESS);
    EXPECT_EQ(crc_value, 0x1234);
}

TEST(KivonDeviceDecoders, EchoedIdsThatDisagreeAreErrors)
{
    KDC c;
    int block = 0;
    unsigned long packet = 0;
    bool identify = false;
    CReply reply = MakeReply(0, UNDEFINED, 3, 8, Hex("28 B0 04 00 01"));
    EXPECT_EQ(c.GetIdentifydResponse(&reply.record, reply.length, &block, &identify, &packet), KDC::DEVICE_ERROR);
    EXPECT_EQ(block, 3);
    EXPECT_FALSE(identify);

    int page = 0;
    unsigned char data[4] = {};
    CReply capability = MakeReply(0, UNDEFINED, 2, 8, Hex("E0 00 03 0A 0B 0C 0D"));
    EXPECT_EQ(c.GetAdvancedCapabilityResponse(&capability.record, capability.length, &page, data, 4, &packet),
              KDC::DEVICE_ERROR);
    EXPECT_EQ(page, 2) << "the header's page is still written";
    EXPECT_EQ(data[0], 0);
    CReply good = MakeReply(0, UNDEFINED, 2, 8, Hex("E0 00 02 0A 0B 0C 0D"));
    EXPECT_EQ(c.GetAdvancedCapabilityResponse(&good.record, good.length, &page, data, 4, &packet), KDC::SUCCESS);
    EXPECT_EQ(data[3], 0x0D);
}

TEST(KivonDeviceDecoders, QueueAndMixerStayWithinTheBytesPresent)
{
    KDC c;
    int block = 0;
    unsigned long packet = 0;
    unsigned char data[128];
    unsigned long count = 99;

    std::memset(data, 0x55, sizeof(data));
    CReply empty = MakeReply(0, UNDEFINED, 4, 8, Hex("19 B0 04 00 00"));
    EXPECT_EQ(c.GetQueueResponse(&empty.record, empty.length, &block, data, sizeof(data), &count, &packet),
              KDC::SUCCESS);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(std::count(data, data + sizeof(data), 0), 128);

    CReply event = MakeReply(0, UNDEFINED, 4, 8, Hex("19 B0 04 00 08 01 05 10 00 00 00 2C 01"));
    EXPECT_EQ(c.GetQueueResponse(&event.record, event.length, &block, data, sizeof(data), &count, &packet),
              KDC::SUCCESS);
    ASSERT_EQ(count, 8u);
    KIVON_LOG_EVENT_RECORD record;
    std::memcpy(&record, data, sizeof(record));
    EXPECT_EQ(record.event_type, 1);
    EXPECT_EQ(record.event_bit, 5);
    EXPECT_EQ(record.event_seconds, 16u);
    EXPECT_EQ(record.event_milliseconds, 300);

    // A count beyond the bytes that came, or beyond the caller's buffer.
    CReply lying = MakeReply(0, UNDEFINED, 4, 8, Hex("19 B0 04 00 09 01 02 03"));
    count = 99;
    EXPECT_EQ(c.GetQueueResponse(&lying.record, lying.length, &block, data, sizeof(data), &count, &packet),
              KDC::WRONG_LENGTH);
    EXPECT_EQ(count, 99u);
    CReply big = MakeReply(0, UNDEFINED, 4, 8, Concat(Hex("19 B0 04 00 81"), std::vector<uint8_t>(128, 1)));
    big.length += 1; // 129 bytes present would exceed the reply's maximum anyway
    EXPECT_EQ(c.GetQueueResponse(&big.record, big.length, &block, data, sizeof(data), &count, &packet),
              KDC::WRONG_LENGTH);
    CReply small = MakeReply(0, UNDEFINED, 4, 8, Concat(Hex("19 B0 04 00 05"), std::vector<uint8_t>(5, 1)));
    EXPECT_EQ(c.GetQueueResponse(&small.record, small.length, &block, data, 4, &count, &packet), KDC::WRONG_LENGTH);

    std::vector<uint8_t> mixer = Hex("25 B0 01 00 03 00 00 80 3F 00 00 00 3F 00 00 80 3E");
    mixer.resize(45, 0);
    CReply three = MakeReply(0, UNDEFINED, 1, 8, mixer);
    QList<double> levels;
    EXPECT_EQ(c.GetMixerResponse(&three.record, three.length, &levels, &block, &packet), KDC::SUCCESS);
    EXPECT_EQ(levels, (QList<double>{1.0, 0.5, 0.25}));
    mixer[4] = 11;
    CReply eleven = MakeReply(0, UNDEFINED, 1, 8, mixer);
    levels.clear();
    EXPECT_EQ(c.GetMixerResponse(&eleven.record, eleven.length, &levels, &block, &packet), KDC::WRONG_LENGTH);
    EXPECT_TRUE(levels.isEmpty());
}

TEST(KivonDeviceDecoders, StoredPresetReadsBackWithTheFullYear)
{
    KDC c;
    unsigned long packet = 0;
    int preset = 0;
    QString name;
    QDateTime when;
    bool used = false;
    // Year byte 0xE8 is the low byte of 2024.
    CReply reply = MakeReply(0, UNDEFINED, UNDEFINED, 8,
                             Concat(Concat(Hex("15 01 04 01"), Text("0123456789ABCDEF")), Hex("09 08 07 06 05 E8")));
    EXPECT_EQ(c.GetAdvancedPresetLegacyResponse(&reply.record, reply.length, &packet, &preset, &name, &when, &used),
              KDC::SUCCESS);
    EXPECT_EQ(preset, 4);
    EXPECT_TRUE(used);
    EXPECT_EQ(name, "0123456789ABCDEF") << "a name without a zero byte keeps all 16";
    EXPECT_EQ(when, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));

    for (const auto& year :
         std::vector<std::pair<uint8_t, int>>{{0xD0, 2000}, {0xFF, 2047}, {0x00, 2048}, {0xCF, 2255}})
    {
        reply.record.payload.data[23] = year.first;
        EXPECT_EQ(c.GetAdvancedPresetLegacyResponse(&reply.record, reply.length, &packet, &preset, &name, &when, &used),
                  KDC::SUCCESS);
        EXPECT_EQ(when.date().year(), year.second) << int(year.first);
    }
}

TEST(KivonDeviceDecoders, FourFilterBankBecomesFilters)
{
    KDC c;
    auto filter = [](uint8_t type, uint8_t order, float factor, float frequency, float gain, uint8_t bypass)
    {
        KIVON_SINGLE_FILTER f{type, order, factor, frequency, gain, bypass};
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&f);
        return std::vector<uint8_t>(bytes, bytes + sizeof(f));
    };
    std::vector<uint8_t> payload = Hex("22 B0 06 00");
    payload = Concat(payload, filter(1, 0, 2.0f, 1000.0f, 3.5f, 0));
    payload = Concat(payload, filter(0, 0, 0, 0, 0, 0));
    payload = Concat(payload, filter(7, 4, 9.0f, 80.0f, 6.0f, 1));
    payload = Concat(payload, filter(0, 0, 0, 0, 0, 0));
    CReply reply = MakeReply(0, UNDEFINED, 6, 8, payload);
    QList<CFilter> filters;
    int id = 0, block = 0;
    unsigned long packet = 0;
    ASSERT_EQ(c.Get4EQResponse(&reply.record, reply.length, &filters, &id, &block, &packet), KDC::SUCCESS);
    EXPECT_EQ(id, 6);
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0].GetFilterType(), 1u);
    EXPECT_DOUBLE_EQ(filters[0].GetFilterFactor(), 2.0);
    EXPECT_DOUBLE_EQ(filters[0].GetFilterGain(), 3.5);
    EXPECT_DOUBLE_EQ(filters[0].GetFilterFrequency(), 1000.0);
    EXPECT_FALSE(filters[0].GetFilterByPassStatus());
    EXPECT_EQ(filters[1].GetFilterType(), 7u);
    EXPECT_EQ(filters[1].GetFilterOrder(), 4u);
    EXPECT_DOUBLE_EQ(filters[1].GetFilterGain(), 0.0) << "a pass filter keeps no gain";
    EXPECT_TRUE(filters[1].GetFilterByPassStatus());

    // A type the equaliser does not know is refused before anything is appended.
    reply.record.payload.data[2 + 15] = 200;
    QList<CFilter> none;
    EXPECT_EQ(c.Get4EQResponse(&reply.record, reply.length, &none, &id, &block, &packet), KDC::DEVICE_ERROR);
    EXPECT_TRUE(none.isEmpty());
}
