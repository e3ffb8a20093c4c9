#pragma once

// A current-generation loudspeaker for the inspector's tests: the test loudspeaker's parameters
// (main mute, three ways, gain, delay, polarity, two presets, equaliser) under any product, plus
// the blocks an inspector parameter needs that the model lacks, and a coupled status.
#include "tests/synoptic_items/SpeakerTestModel.h"

#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"

namespace inspectortest
{
class CInspectorSpeaker : public CAudioCommDeviceSynopticItemController
{
public:
    CInspectorSpeaker(int uid, SYNOPTIC_ITEM_PRODUCT product, bool coupled = false)
        : CAudioCommDeviceSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create()),
          _Coupled(coupled)
    {
        Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    }

    static ObjectBlockType::OBJ_BLOCK_TYPE_ID B(int value) { return vktest::CTestSpeaker::B(value); }

    // The test loudspeaker's rows and the memory bay that stores and resets the user preset.
    static const QVector<ConfigurationRecord>& Table()
    {
        static const QVector<ConfigurationRecord> table = []
        {
            QVector<ConfigurationRecord> rows = vktest::CTestSpeaker::Table();
            rows.append(ConfigurationRecord(B(94), STORAGE_MEMORY_BAY_OBJ_TYPE_ID, 0, CStorageMemoryBayDataObjModel(),
                                            false, true));
            return rows;
        }();
        return table;
    }

    void InitializeObjectData() override
    {
        SetDataBaseTable(Table().constData(), static_cast<unsigned long>(Table().size()));
        SetHwAudioConfigurationTable(HW_CONFIGURATION{SPEAKER_COMM_DEVICE, 48000.0});
    }

    // As the test loudspeaker: byte 0 bit 0 compliant, bytes 1 to 3 the way meters in dB + 100.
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
    }

    bool GetCoupledStatus() override { return _Coupled; }

    int Block(int block_type) const { return GetBlockID(B(block_type)); }
    void SetStatus(OBJECT_TYPE_ID type, int block_type, int value)
    {
        GetDataObject<CStatusDataObjectController>(type, Block(block_type))->SetObjectStatus(value);
    }
    void SetMicroseconds(int block_type, double value)
    {
        GetDataObject<CRealDataObjectController>(DELAY_OBJ_TYPE_ID, Block(block_type))->SetObjectValue(value);
    }

private:
    bool _Coupled;
    unsigned char _Record[32] = {};
};

// An amplifier item: the inspector opens its amplifier variant for a selection of these.
class CInspectorAmplifier : public CCommDeviceSynopticItemController
{
public:
    static constexpr SYNOPTIC_ITEM_PRODUCT PRODUCT = static_cast<SYNOPTIC_ITEM_PRODUCT>(0x29);

    explicit CInspectorAmplifier(int uid)
        : CCommDeviceSynopticItemController(QSharedPointer<CCommDeviceSynopticItemModel>::create())
    {
        Initialize(uid, PRODUCT, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    }
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override { return SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM; }
    void InitializeObjectData() override
    {
        const auto& table = vktest::CTestSpeaker::Table();
        SetDataBaseTable(table.constData(), static_cast<unsigned long>(table.size()));
    }
};
}
