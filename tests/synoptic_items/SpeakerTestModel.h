#pragma once

// A current-generation loudspeaker model for the loudspeaker controller's tests: a name, main
// mute, three amplifier ways (mute, signal meter, gain reduction), gain, delay, polarity, two
// switches, verbose status, the user equaliser, four speaker-test blocks and a state. Its
// status block (level 0): byte 0 bit 0 compliant, bytes 1 to 3 the way meters in dB + 100.
#include "communication_data/DeviceInfoKivonDeviceBase.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"
#include "device_data_object/model/EqDataObjModel.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include <QVector>

namespace vktest
{
class CTestSpeaker : public CAudioCommDeviceSynopticItemController
{
public:
    static constexpr int MAIN = 0;
    static constexpr double MIN_LOCAL_GAIN_DB = -60.0;

    static ObjectBlockType::OBJ_BLOCK_TYPE_ID B(int value)
    {
        return static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(value);
    }

    static const QVector<ConfigurationRecord>& Table()
    {
        static const QVector<ConfigurationRecord> table = []
        {
            const auto on_off = [] { return CStatusDataObjModel(0, 0, 1); };
            const auto meter = [] { return CRealDataObjModel(-100.0, -100.0, 20.0, 1.0, 0.0, QStringLiteral("dB")); };
            const auto reduction = [] { return CRealDataObjModel(0.0, -30.0, 0.0, 1.0, 0.0, QStringLiteral("dB")); };
            QVector<ConfigurationRecord> rows{
                ConfigurationRecord(B(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 32), true, true,
                                    NO_LOCK_CONTEXT),
                ConfigurationRecord(B(1), FIRMWARE_DETAILS_OBJ_TYPE_ID, 0,
                                    CFirmwareDetailDataObjModel(QString(), 16, QString(), 16), false, true),
                ConfigurationRecord(B(2), MUTE_OBJ_TYPE_ID, MAIN, on_off(), true, true, NO_LOCK_CONTEXT),
                ConfigurationRecord(B(4), GAIN_OBJ_TYPE_ID, 0, CRealDataObjModel(1.0, 0.0, 4.0, 1.0, 0.0), true, true,
                                    NO_LOCK_CONTEXT),
                ConfigurationRecord(B(5), DELAY_OBJ_TYPE_ID, 0, CRealDataObjModel(0.0, 0.0, 1e6, 1.0, 0.0), true, true,
                                    NO_LOCK_CONTEXT),
                ConfigurationRecord(B(64), POLARITY_OBJ_TYPE_ID, 0, on_off(), true, true, NO_LOCK_CONTEXT),
                ConfigurationRecord(B(67), SWITCH_OBJ_TYPE_ID, 0,
                                    CStatusDataObjModel(0, 0, 3, {"75", "80", "1.5k", "0"}), true, true,
                                    NO_LOCK_CONTEXT),
                ConfigurationRecord(B(63), SWITCH_OBJ_TYPE_ID, 1,
                                    CStatusDataObjModel(0, 0, 2, {"0", "12", "24"}, QStringLiteral("dB")), true, true,
                                    NO_LOCK_CONTEXT),
                ConfigurationRecord(B(93), VERBOSE_OBJ_TYPE_ID, 0, on_off(), false, true, NO_LOCK_CONTEXT),
                ConfigurationRecord(B(100), EQUALIZER_OBJ_TYPE_ID, 0,
                                    CEqDataObjModel(8, 2, 0.0, 62.5, -90.0, 10.0, MIN_LOCAL_GAIN_DB, 12.0), false,
                                    true),
                ConfigurationRecord(B(30), STATE_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 3), false, false,
                                    NO_LOCK_CONTEXT),
            };
            for (int way = 0; way < 3; ++way)
            {
                rows.append(ConfigurationRecord(B(9 + 7 * way), MUTE_OBJ_TYPE_ID, 1 + way, on_off(), true, true,
                                                NO_LOCK_CONTEXT));
                rows.append(ConfigurationRecord(B(10 + 7 * way), METER_SIGNAL_OBJ_TYPE_ID, 1 + way, meter(), false,
                                                false, NO_LOCK_CONTEXT));
                rows.append(ConfigurationRecord(B(15 + 7 * way), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 1 + way, reduction(),
                                                false, false, NO_LOCK_CONTEXT));
            }
            for (int test = 0; test < 4; ++test)
                rows.append(ConfigurationRecord(B(85 + test), SPEAKER_TEST_OBJ_TYPE_ID, test,
                                                CStatusDataObjModel(0, 0, 3), false, true, NO_LOCK_CONTEXT));
            return rows;
        }();
        return table;
    }

    explicit CTestSpeaker(int uid)
        : CAudioCommDeviceSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create())
    {
        Initialize(uid, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    }

    // A variant as another product (a Dante or Y4Lor one) with rows added to the table.
    CTestSpeaker(int uid, SYNOPTIC_ITEM_PRODUCT product, const QVector<ConfigurationRecord>& extra_rows)
        : CAudioCommDeviceSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create()),
          _Rows(Table() + extra_rows)
    {
        Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    }

protected:
    // For a variant with rows of its own: it initialises itself (its own InitializeObjectData).
    struct DEFERRED_INITIALIZATION
    {
    };
    explicit CTestSpeaker(DEFERRED_INITIALIZATION)
        : CAudioCommDeviceSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create())
    {
    }

public:
    void InitializeObjectData() override
    {
        const QVector<ConfigurationRecord>& rows = _Rows.isEmpty() ? Table() : _Rows;
        SetDataBaseTable(rows.constData(), static_cast<unsigned long>(rows.size()));
        SetHwAudioConfigurationTable(HW_CONFIGURATION{SPEAKER_COMM_DEVICE, 48000.0});
    }

    void UpdateRealTimeDeviceData() override
    {
        CCommDeviceSynopticItemController::UpdateRealTimeDeviceData();
        const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
        auto* device = dynamic_cast<DeviceInfoKivonDeviceBase*>(endpoint.get());
        if (device == nullptr)
            return;
        unsigned long level = 0;
        bool size_error = false;
        const bool connected = device->GetStatus(&level, _Record, sizeof(_Record), &size_error, nullptr);
        SetDeviceConnected(connected);
        if (!connected || size_error || level != 0)
            return;
        SetDeviceStatusCompliance((_Record[0] & 1) != 0);
        for (int way = 0; way < 3; ++way)
            SetMeterSignal(static_cast<double>(_Record[1 + way]) - 100.0, 1 + way);
    }

    int Way(int index) const { return GetBlockID(B(9 + 7 * index)); }

private:
    QVector<ConfigurationRecord> _Rows;
    unsigned char _Record[32] = {};
};
}
