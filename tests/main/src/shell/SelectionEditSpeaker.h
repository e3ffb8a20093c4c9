#pragma once

// A current-generation loudspeaker for the inspector's tests: the test loudspeaker's parameters
// (main mute, three ways, gain, delay, polarity, two presets, equaliser) under any product, plus
// the blocks an inspector parameter needs that the model lacks, and a coupled status.
#include "tests/synoptic_items/SpeakerTestModel.h"

#include "device_data_object/controller/RealDataObjectController.h"
#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/SynopticItemsController.h"

#include "device_data_object/controller/StatusDataObjectController.h"
#include <QCoreApplication>
#include <QGraphicsItem>

namespace inspectortest
{
class CInspectorSpeaker : public vktest::CTestSpeaker
{
public:
    CInspectorSpeaker(int uid, SYNOPTIC_ITEM_PRODUCT product, bool coupled = false)
        : vktest::CTestSpeaker(DEFERRED_INITIALIZATION()), _Coupled(coupled)
    {
        Initialize(uid, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    }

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
};

// The registry's items as the scene sees them: every item as device kind 1.
class CRegistrySource : public CSceneItemsSourceInterface
{
public:
    explicit CRegistrySource(CSynopticItemsController* registry) : _Registry(registry) {}
    QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const override { return _Registry->GetSynopticItemUIDs(); }
    bool GetCommDeviceIdentity(SYNOPTIC_ITEM_UID uid, int& kind, qint32& product) const override
    {
        const auto item = _Registry->GetSynopticItemControllerByUid(uid);
        if (item.isNull())
            return false;
        kind = 1;
        product = item->GetIdentityController()->GetProduct();
        return true;
    }
    QList<QGraphicsItem*> CreateGroupageViews(GROUPAGE_ITEM_TYPE) override { return {}; }

private:
    CSynopticItemsController* _Registry;
};

// Selects exactly these items on the scene and lets the queued handlers run.
inline void Select(CMainSceneController* scene, const QList<int>& uids)
{
    scene->ClearSelections();
    scene->UpdateView();
    for (const int uid : uids)
        scene->FindSynopticView(uid)->setSelected(true);
    QCoreApplication::processEvents();
}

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
