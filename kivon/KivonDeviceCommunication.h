#pragma once

#include "kivon/CommandInterface.h"
#include "kivon/KivonCommandsBody.h"
#include "kivon/KivonDeviceCommandIds.h"
#include "kivon/KivonDeviceRecords.h"
#include "kivon/ResponseInterface.h"

#include <QList>
#include <QString>

#include <atomic>
#include <cstdint>

class CFilter;
class QDateTime;

// The device command layer: one encoder per device command (it builds the body and queues the
// command, returning the packet id that its response will carry) and one decoder per reply.
// Decoders judge device data without ever reaching a failed precondition: a reply that does not
// fit gives WRONG_LENGTH or DEVICE_ERROR, is logged by command id, and leaves the value outputs
// untouched. The block id and packet id outputs are always written so the caller finds its command.
class KivonDeviceCommunication
{
public:
    enum RESULT : int32_t
    {
        SUCCESS = 0,
        TIMEOUT = 1,
        DEVICE_ERROR = 2,
        WRONG_LENGTH = 3,
        MAX_RESULT_NUMBER = 4
    };

    typedef uint64_t UID_COMMAND_PACKET;
    typedef uint32_t MUTE_LEGACY; // a set bit mutes

    KivonDeviceCommunication() = default;
    virtual ~KivonDeviceCommunication();
    KivonDeviceCommunication(const KivonDeviceCommunication&) = delete;
    KivonDeviceCommunication& operator=(const KivonDeviceCommunication&) = delete;

    // Queues one command for the endpoint `uid`; `length` counts the body with its id; `timeout`
    // 0 takes the device's own. Returns the packet id stamped into the record.
    UID_COMMAND_PACKET SendCommand(unsigned long uid, unsigned long sender_id, KIVON_COMMANDS_BODY* body,
                                   unsigned long length, int bank_id, int block_id, unsigned int timeout,
                                   CommandInterface::COMMAND_TYPE command_type);

    // ---- understood by every device
    UID_COMMAND_PACKET SetVerboseCommand(unsigned long uid, unsigned long sender_id, int verbose_id);
    UID_COMMAND_PACKET SetLogicIdCommand(unsigned long uid, unsigned long sender_id, int logic_id);
    UID_COMMAND_PACKET GetLogicIdCommand(unsigned long uid, unsigned long sender_id);
    RESULT SetVerboseResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                              unsigned long* packet_unique_id);
    RESULT SetLogicIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                              unsigned long* packet_unique_id);
    RESULT GetLogicIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* logic_id,
                              unsigned long* packet_unique_id);
    RESULT GetIdentifydResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                bool* value, unsigned long* packet_unique_id);

    // ---- older generation
    UID_COMMAND_PACKET SetMuteLegacyCommand(unsigned long uid, unsigned long sender_id, MUTE_LEGACY mute);
    UID_COMMAND_PACKET SetPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset);
    UID_COMMAND_PACKET SetSwitchLegacyCommand(unsigned long uid, unsigned long sender_id, int switch_index, int value);
    UID_COMMAND_PACKET UserEqSetFilterLegacyCommand(unsigned long uid, unsigned long sender_id, float gain,
                                                    unsigned int delay, const KIVON_RAW_BIQUAD* biquad_bank,
                                                    unsigned long biquad_bank_size);
    UID_COMMAND_PACKET SetGainDelayLegacyCommand(unsigned long uid, unsigned long sender_id, int bank_id, int block_id,
                                                 double gain, unsigned int delay);
    UID_COMMAND_PACKET GetGainDelayCrcLegacyCommand(unsigned long uid, unsigned long sender_id);
    UID_COMMAND_PACKET UserEqSaveLegacyCommand(unsigned long uid, unsigned long sender_id, int id);
    UID_COMMAND_PACKET UserEqGetCrcLegacyCommand(unsigned long uid, unsigned long sender_id);
    UID_COMMAND_PACKET Set8BiquadLegacyCommand(unsigned long uid, unsigned long sender_id, int bank_id, int block_id,
                                               const KIVON_RAW_BIQUAD* biquad_bank, unsigned long biquad_bank_size);
    UID_COMMAND_PACKET Get8BiquadCrcLegacyCommand(unsigned long uid, unsigned long sender_id, int bank_id,
                                                  int block_id);
    UID_COMMAND_PACKET GetAdvancedCapabilityCommand(unsigned long uid, unsigned long sender_id, int page_id);
    UID_COMMAND_PACKET SetPsuShutdownLegacyCommand(unsigned long uid, unsigned long sender_id, bool shutdown);
    UID_COMMAND_PACKET RestoreFactorySettingsLegacyCommand(unsigned long uid, unsigned long sender_id);
    UID_COMMAND_PACKET RecallAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id);
    UID_COMMAND_PACKET StoreAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id,
                                                        const QString* name, const QDateTime* date_time);
    UID_COMMAND_PACKET GetAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id);
    UID_COMMAND_PACKET ClearAdvancedPresetLegacyCommand(unsigned long uid, unsigned long sender_id, int preset_id);
    UID_COMMAND_PACKET LockProcessorLegacyCommand(unsigned long uid, unsigned long sender_id, const QString* password);
    UID_COMMAND_PACKET UnlockProcessorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                    const QString* password);

    RESULT SetMuteLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                 unsigned long* packet_unique_id);
    RESULT SetPresetLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                   unsigned long* packet_unique_id);
    RESULT SetSwitchLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                   unsigned long* packet_unique_id);
    RESULT UserEqSetFilterLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                         unsigned long* packet_unique_id);
    RESULT SetGainDelayLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* bank_id,
                                      int* block_id, unsigned long* packet_unique_id);
    RESULT GetGainDelayCrcLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                         unsigned short* crc, unsigned long* packet_unique_id);
    RESULT UserEqSaveLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* id,
                                    unsigned long* packet_unique_id);
    RESULT UserEqGetCrcLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                      unsigned short* crc, unsigned long* packet_unique_id);
    RESULT Set8BiquadLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* bank_id,
                                    int* block_id, unsigned long* packet_unique_id);
    RESULT Get8BiquadCrcLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* bank_id,
                                       int* block_id, unsigned short* crc, unsigned long* packet_unique_id);
    RESULT GetAdvancedCapabilityResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                         int* page_id, unsigned char* data, unsigned long data_size,
                                         unsigned long* packet_unique_id);
    RESULT SetPsuShutdownLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                        unsigned long* packet_unique_id);
    RESULT RestoreFactorySettingsLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                unsigned long* packet_unique_id);
    RESULT RecallAdvancedPresetLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                              unsigned long* packet_unique_id);
    RESULT StoreAdvancedPresetLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                             unsigned long* packet_unique_id);
    RESULT GetAdvancedPresetLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                           unsigned long* packet_unique_id, int* preset_id, QString* preset_name,
                                           QDateTime* preset_date_time, bool* preset_used);
    RESULT ClearAdvancedPresetLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                             unsigned long* packet_unique_id);
    RESULT LockProcessorLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                       unsigned long* packet_unique_id);
    RESULT UnlockProcessorLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                         unsigned long* packet_unique_id);

    // ---- legacy processor channel equaliser, crossover and compressor
    UID_COMMAND_PACKET Set12EqFilterLegacyCommand(unsigned long uid, unsigned long sender_id, int channel_id,
                                                  float gain, unsigned int delay, const KIVON_RAW_BIQUAD* biquad_bank,
                                                  unsigned long biquad_bank_size);
    UID_COMMAND_PACKET Set12EqFilterDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id, int channel_id,
                                                            short gain, unsigned short delay, bool polarity,
                                                            const KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR* descriptor,
                                                            unsigned long descriptor_size);
    UID_COMMAND_PACKET Get12EqFilterDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id, int channel_id);
    UID_COMMAND_PACKET SetXoverFilterLegacyCommand(unsigned long uid, unsigned long sender_id, int channel_id,
                                                   const KIVON_RAW_BIQUAD* biquad_bank, unsigned long biquad_bank_size);
    UID_COMMAND_PACKET SetXoverFilterDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id, int channel_id,
                                                             const KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR* descriptor,
                                                             unsigned long descriptor_size);
    UID_COMMAND_PACKET GetXoverFilterDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                             int channel_id);
    UID_COMMAND_PACKET
    SetDynamicRangeCompressionLegacyCommand(unsigned long uid, unsigned long sender_id, int channel_id,
                                            const KIVON_RAW_DYNAMIC_RANGE_COMPRESSION* dynamic_range_compression_bank);
    UID_COMMAND_PACKET SetDynamicRangeCompressionDescriptorLegacyCommand(
        unsigned long uid, unsigned long sender_id, int channel_id,
        const KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR* descriptor);
    UID_COMMAND_PACKET GetDynamicRangeCompressionDescriptorLegacyCommand(unsigned long uid, unsigned long sender_id,
                                                                         int channel_id);

    RESULT Set12EqFilterLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                       unsigned long* packet_unique_id);
    RESULT Set12EqFilterDescriptorLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                 unsigned long* packet_unique_id);
    RESULT Get12EqFilterDescriptorLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                 unsigned long* packet_unique_id, int* channel_id, short* gain,
                                                 unsigned short* delay, bool* polarity,
                                                 KIVON_12EQ_LEGACY_FILTER_DESCRIPTOR* descriptor,
                                                 unsigned long descriptor_size);
    RESULT SetXoverFilterLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                        unsigned long* packet_unique_id);
    RESULT SetXoverFilterDescriptorLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                  unsigned long* packet_unique_id);
    RESULT GetXoverFilterDescriptorLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                  unsigned long* packet_unique_id, int* channel_id,
                                                  KIVON_XOVER_FILTER_LEGACY_DESCRIPTOR* descriptor,
                                                  unsigned long descriptor_size);
    RESULT SetDynamicRangeCompressionLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                                    unsigned long* packet_unique_id);
    RESULT SetDynamicRangeCompressionDescriptorLegacyResponse(const ResponseInterface::RESPONSE* response,
                                                              unsigned long length, unsigned long* packet_unique_id);
    RESULT GetDynamicRangeCompressionDescriptorLegacyResponse(
        const ResponseInterface::RESPONSE* response, unsigned long length, unsigned long* packet_unique_id,
        int* channel_id, KIVON_DYNAMIC_RANGE_COMPRESSION_LEGACY_DESCRIPTOR* descriptor);

    // ---- current family, set side
    UID_COMMAND_PACKET SetSwitchCommand(unsigned long uid, unsigned long sender_id, int block_id, int value);
    UID_COMMAND_PACKET SetGainCommand(unsigned long uid, unsigned long sender_id, int block_id, double gain);
    UID_COMMAND_PACKET SetDelayCommand(unsigned long uid, unsigned long sender_id, int block_id, unsigned int delay);
    UID_COMMAND_PACKET SetPolarityCommand(unsigned long uid, unsigned long sender_id, int block_id, bool polarity);
    UID_COMMAND_PACKET SetMuteCommand(unsigned long uid, unsigned long sender_id, int block_id, bool mute);
    UID_COMMAND_PACKET SetAccelerometerCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                               unsigned char command);
    UID_COMMAND_PACKET SetStorageMemBayCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                               const QString* name, unsigned char bay);
    UID_COMMAND_PACKET SetDateTimeCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                          unsigned int date_time);
    UID_COMMAND_PACKET SetFlashLedCommand(unsigned long uid, unsigned long sender_id, int block_id, bool on,
                                          unsigned int flash_option, unsigned int brightness_percent);
    UID_COMMAND_PACKET SetSpeakerTestCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET SetQueueCommand(unsigned long uid, unsigned long sender_id, int block_id, const void* queue_data,
                                       unsigned long data_length);
    UID_COMMAND_PACKET SetFirmwareUpgradeCommand(unsigned long uid, unsigned long sender_id, int block_id, int page_id,
                                                 const void* page, unsigned long page_length);
    UID_COMMAND_PACKET SetSystemResetCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET Set4EqFilterDescriptorCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                                     const KIVON_SINGLE_FILTER* descriptor,
                                                     unsigned long descriptor_size);
    UID_COMMAND_PACKET SetInputBackupModeCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                                 const KIVON_INPUT_BACKUP* backup_mode);
    UID_COMMAND_PACKET SetCompressorCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                            const KIVON_DYNAMIC_RANGE_COMPRESSION* data);
    UID_COMMAND_PACKET SetMixerCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                       const KIVON_MIXER_OUTPUT* data);
    UID_COMMAND_PACKET SetCustomLabelCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                             const char* label, int size);
    UID_COMMAND_PACKET SetFirFilterCommand(unsigned long uid, unsigned long sender_id, int block_id, int page_id,
                                           const void* page, unsigned long page_length);
    UID_COMMAND_PACKET SetIdentifyCommand(unsigned long uid, unsigned long sender_id, int block_id, bool on);
    UID_COMMAND_PACKET SetSystemLockCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                            const KIVON_SYSTEM_LOCK* data, const char (*passwd)[8]);
    UID_COMMAND_PACKET SetHardwarePresetCommand(unsigned long uid, unsigned long sender_id, int block_id, int value);

    RESULT SetSwitchResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                             unsigned long* packet_unique_id);
    RESULT SetGainResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                           unsigned long* packet_unique_id);
    RESULT SetDelayResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                            unsigned long* packet_unique_id);
    RESULT SetPolarityResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                               unsigned long* packet_unique_id);
    RESULT SetMuteResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                           unsigned long* packet_unique_id);
    RESULT SetAccelerometerResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                    unsigned long* packet_unique_id);
    RESULT SetStorageMemBayResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                    unsigned long* packet_unique_id);
    RESULT SetDateTimeResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                               unsigned long* packet_unique_id);
    RESULT SetFlashLedResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                               unsigned long* packet_unique_id);
    RESULT SetSpeakerTestResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                  unsigned long* packet_unique_id);
    RESULT SetQueueResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                            unsigned long* packet_unique_id);
    RESULT SetFirmwareUpgradeResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                      unsigned int* page_id, unsigned long* packet_unique_id);
    RESULT SetSystemResetResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                  unsigned long* packet_unique_id);
    RESULT Set4EQResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                          unsigned long* packet_unique_id);
    RESULT SetInputBackupResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                  unsigned long* packet_unique_id);
    RESULT SetCompressorResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                 unsigned long* packet_unique_id);
    RESULT SetMixerResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                            unsigned long* packet_unique_id);
    RESULT SetCustomLabelResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                  unsigned long* packet_unique_id);
    RESULT SetFirFilterResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                unsigned int* page_id, unsigned long* packet_unique_id);
    RESULT SetIdentifyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                               unsigned long* packet_unique_id);
    RESULT SetSystemLockResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                 unsigned long* packet_unique_id);
    RESULT SetHardwarePresetResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                     unsigned long* packet_unique_id);

    // ---- current family, get side
    UID_COMMAND_PACKET GetVersionCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetSwitchCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetGainCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetDelayCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetPolarityCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetMuteCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetStorageMemBayCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetDateTimeCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetNfcUniqueIdCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetFlashLedCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetSpeakerTestCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetQueueCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetDeviceUniqueIDCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetIRUniqueIdCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetLogRecordCommand(unsigned long uid, unsigned long sender_id, int block_id, int record_id);
    UID_COMMAND_PACKET Get4EqFilterDescriptorCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetInputBackupModeCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetCompressorCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetMixerCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetCustomLabelCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetFirFilterCommand(unsigned long uid, unsigned long sender_id, int block_id, int page_id,
                                           unsigned long page_length);
    UID_COMMAND_PACKET GetIdentifyCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetSystemLockCommand(unsigned long uid, unsigned long sender_id, int block_id);
    UID_COMMAND_PACKET GetHardwarePresetCommand(unsigned long uid, unsigned long sender_id, int block_id);

    RESULT GetVersionResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                              QString* firmware_name, QString* firmware_version, unsigned long* packet_unique_id);
    RESULT GetSwitchResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                             int* value, unsigned long* packet_unique_id);
    RESULT GetGainResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                           double* value, unsigned long* packet_unique_id);
    RESULT GetDelayResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                            unsigned int* value, unsigned long* packet_unique_id);
    RESULT GetPolarityResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                               bool* value, unsigned long* packet_unique_id);
    RESULT GetMuteResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                           bool* value, unsigned long* packet_unique_id);
    RESULT GetStorageMemBayResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                    QString* name, unsigned char* bay, unsigned long* packet_unique_id);
    RESULT GetDateTimeResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                               unsigned int* date_time, unsigned long* packet_unique_id);
    RESULT GetFlashLedResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                               bool* on, unsigned int* flash_option, unsigned int* brightness_percent,
                               unsigned long* packet_unique_id);
    RESULT GetNfcUniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                  QString* unique_id, unsigned long* packet_unique_id);
    RESULT GetIRUniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                 QString* unique_id, unsigned long* packet_unique_id);
    RESULT GetSpeakerTestResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                  unsigned char* test_result, unsigned long* packet_unique_id);
    RESULT GetQueueResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                            void* queue_data, unsigned long data_size, unsigned long* data_length,
                            unsigned long* packet_unique_id);
    RESULT GetDeviceUniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length,
                                     QString* device_uid, int* block_id, unsigned long* packet_unique_id);
    RESULT GetCustomLabelResponse(const ResponseInterface::RESPONSE* response, unsigned long length, QString* label,
                                  int* block_id, unsigned long* packet_unique_id);
    RESULT Get4EQResponse(const ResponseInterface::RESPONSE* response, unsigned long length, QList<CFilter>* filters,
                          int* id, int* block_id, unsigned long* packet_unique_id);
    RESULT GetInputBackupResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* type,
                                  double* frequency, double* threshold, int* block_id, unsigned long* packet_unique_id);
    RESULT GetMixerResponse(const ResponseInterface::RESPONSE* response, unsigned long length, QList<double>* data,
                            int* block_id, unsigned long* packet_unique_id);
    RESULT GetCompressorResponse(const ResponseInterface::RESPONSE* response, unsigned long length, double* attack,
                                 double* release, double* hold, double* post_gain, double* ratio, double* threashold,
                                 bool* bypass, int* block_id, unsigned long* packet_unique_id);
    RESULT GetFirFilterResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                unsigned int* page_id, void* queue_data, unsigned long data_size,
                                unsigned long* packet_unique_id);
    RESULT GetSystemLockResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                 unsigned long* packet_unique_id, unsigned char* lock, unsigned int* configuration);
    RESULT GetHardwarePresetResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                     int* value, unsigned long* packet_unique_id);
    RESULT GetLogRecordResponse(const ResponseInterface::RESPONSE* response, unsigned long length, int* block_id,
                                bool* end_of_file, unsigned int* record_id, unsigned int* record_date_time,
                                unsigned int* record_active_time, QString* record_string,
                                unsigned long* packet_unique_id);

protected:
    // A command that cannot be built safely is not queued; it still takes a packet id, which is
    // never answered, so the sender's context for it simply stays pending.
    UID_COMMAND_PACKET RefuseCommand();

private:
    // Current family: id + block id (+ fields), sent with an UNDEFINED bank and the block id.
    UID_COMMAND_PACKET SendBlockCommand(unsigned long uid, unsigned long sender_id, int block_id,
                                        KIVON_COMMANDS_BODY* body, unsigned long length, unsigned int timeout);
    RESULT BlockAckResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t cmd_id,
                            int* block_id, unsigned long* packet_unique_id);
    RESULT BareLegacyAckResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t cmd_id,
                                 unsigned long* packet_unique_id);
    UID_COMMAND_PACKET LegacyPresetCommand(unsigned long uid, unsigned long sender_id, uint16_t cmd_id, int preset_id);
    UID_COMMAND_PACKET LegacyPasswordCommand(unsigned long uid, unsigned long sender_id, uint16_t cmd_id,
                                             const QString* password);
    UID_COMMAND_PACKET BlockGetCommand(unsigned long uid, unsigned long sender_id, uint16_t cmd_id, int block_id,
                                       bool check_block);
    UID_COMMAND_PACKET LegacyChannelGetCommand(unsigned long uid, unsigned long sender_id, uint16_t cmd_id,
                                               int channel_id);
    RESULT UniqueIdResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t cmd_id,
                            unsigned long expected_length, bool check_ids, int* block_id, QString* unique_id,
                            unsigned long* packet_unique_id);

    // One count for every protocol object of the process: senders on two threads never share a
    // packet id, and no two senders to one endpoint do (a reply is matched by endpoint and packet
    // id, so a late reply to an item that was replaced cannot complete its successor's command).
    static std::atomic<UID_COMMAND_PACKET> _Packet_Counter;
};
