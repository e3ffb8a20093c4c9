#pragma once

#include "kivon/ResponseInterface.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/KivonDeviceCommunicationHelper.h"

#include <QObject>

#include <atomic>
#include <cstddef>

// A small loudspeaker model for tests, benchmarks and the demo build: a name, a main mute, gain
// and delay, three ways (mute, gain, meter), an equaliser, four speaker-test blocks, state,
// temperature, input meter, MCU uid and verbose status. It sends its commands through the
// command helper and applies the replies; its status block (level 0) reads:
//   byte 0  flags: bit 0 the device's status is compliant with the project
//   byte 1  state: 0 ok, 1 error, 2 warning
//   byte 2  temperature, degrees Celsius
//   bytes 3 to 5  meters of ways 1 to 3, dB + 100
// The shipped application never links it.
class CTestLoudspeakerSynopticItemController : public CCommDeviceSynopticItemController
{
    Q_OBJECT

public:
    static constexpr int WAY_COUNT = 3;
    // Block ids of the model's objects.
    static constexpr int MAIN_BLOCK = 0;
    static constexpr int FIRST_WAY_BLOCK = 1;
    static constexpr int INPUT_METER_BLOCK = 3;
    // Blocks matching reads to identify the device.
    static constexpr int SUBNET_SWITCH_BLOCK = 40;
    static constexpr int SLAVE_SWITCH_BLOCK = 41;
    static constexpr int NFC_FIRST_BLOCK = 20;
    static constexpr int IR_FIRST_BLOCK = 30;
    static constexpr double MIN_GAIN_RATIO = 0.001; // about -60 dB; at or below it the device is silent
    static constexpr double MAX_GAIN_RATIO = 4.0;
    static constexpr double MAX_DELAY_US = 1000000.0;

    explicit CTestLoudspeakerSynopticItemController(QSharedPointer<CCommDeviceSynopticItemModel> model);
    ~CTestLoudspeakerSynopticItemController() override;

    // Set with the flag: to the device when it takes commands now (the data object keeps its
    // value until the device confirms), else into the data object at once. Any thread.
    void SetMainMute(bool mute, INTERACTION_TYPE interaction);
    void SetGain(double ratio, INTERACTION_TYPE interaction, int block_id = MAIN_BLOCK);
    void SetDelay(double microseconds, INTERACTION_TYPE interaction);
    // Asks the device for its value; the reply lands in the data object.
    void ReadGain(int block_id = MAIN_BLOCK);
    void ReadDelay();

    bool GetMainMute() const;
    double GetGain(int block_id = MAIN_BLOCK) const;
    double GetDelay() const;
    double GetWayMeter(int way) const;
    CKivonDeviceCommunicationHelper& GetCommunicationHelper() { return _Helper; }
    // Replies this item matched to one of its commands, and those it ignored as another's.
    int GetMatchedReplyCount() const { return _Matched_Replies.load(); }
    int GetForeignReplyCount() const { return _Foreign_Replies.load(); }

    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override;
    void InitializeObjectData() override;
    void Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product, SYNOPTIC_ITEM_CATEGORY category) override;
    void UpdateRealTimeDeviceData() override;
    void DeviceItemGoToOnLine() override;
    void SetParametersToDevice() override;
    void GetParametersFromDevice() override;
    bool IsTelemetryLogFlagTableFilled() override;
    void GetWarningErrorTable(QList<QMap<unsigned long, CWarningErrorLogConfigurationRecord>>& tables) override;
    void GetTelemetryLogFlagTable(QList<QMap<unsigned int, CTelemetryFlagRecord>>& tables) override;
    QString GetObjectHumanName(OBJECT_TYPE_ID type_id, int block_id, unsigned long sub_item) override;

public slots:
    void ManageResponseChanged(ResponseInterface::RESPONSE response, size_t response_length);

signals:
    // A matched reply has been applied (or refused): its context.
    void CommandCompleted(QSharedPointer<CBaseCommandContext> context);

private:
    void SetRealValue(OBJECT_TYPE_ID type_id, int block_id, double value, INTERACTION_TYPE interaction);
    void ApplyContext(const QSharedPointer<CBaseCommandContext>& context);

    CKivonDeviceCommunicationHelper _Helper;
    // The refresh thread's own copy of the status block.
    unsigned char _Status_Buffer[32] = {};
    std::atomic<int> _Matched_Replies{0};
    std::atomic<int> _Foreign_Replies{0};
};

Q_DECLARE_METATYPE(QSharedPointer<CBaseCommandContext>)
