// Items entering the project: per-product creation, the settings of a new item, its signal
// wiring and the add operations.
#include "main/src/controller/SynopticItemsController.h"

#include "QsLogging/QsLog.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QMetaMethod>

#include <algorithm>

namespace
{
const unsigned long UNDEFINED_CONTROL_UID = static_cast<unsigned long>(-1);

bool HasMethod(const QObject* object, const char* signature)
{
    return object != nullptr &&
           object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}
}

// ---- creation

CSynopticItemsController::ITEM CSynopticItemsController::BuildItem(SYNOPTIC_ITEM_PRODUCT product, int uid)
{
    const ProductItemCreators::BUILDER builder = ProductItemCreators::BuilderOf(product);
    if (!builder)
    {
        QLOG_WARN() << "No item can be made of product" << QString::number(product, 16) << "in this version";
        return ITEM();
    }
    try
    {
        return builder(uid, product);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        return ITEM();
    }
}

CSynopticItemsController::ITEM CSynopticItemsController::CreateSynopticItem(SYNOPTIC_ITEM_PRODUCT product, int uid)
{
    if (uid == UNDEFINED_SYNOPTIC_ITEM_UID)
        uid = GetSynopticItemNextAvailableKey();
    CASSERT(uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    const PRODUCT_ITEM_CREATOR* row = ProductItemCreators::Find(product);
    CASSERT_OR(row != nullptr)
    {
        return ITEM();
    }
    switch (row->made_by)
    {
    case PRODUCT_ITEM_CREATOR::CONTROL_MODEL:
        return CreateControlSynopticItem(row->control_model, uid, UNDEFINED_CONTROL_UID);
    case PRODUCT_ITEM_CREATOR::DANTE_CONTROL: return CreateDanteControlSynopticItem(uid, UNDEFINED_CONTROL_UID);
    default: return BuildItem(product, uid);
    }
}

QSharedPointer<CCommDeviceSynopticItemController>
CSynopticItemsController::CreateControlItem(SYNOPTIC_ITEM_PRODUCT product, int uid, unsigned long control_uid)
{
    if (uid == UNDEFINED_SYNOPTIC_ITEM_UID)
        uid = GetSynopticItemNextAvailableKey();
    CASSERT(uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    const ITEM item = BuildItem(product, uid);
    if (item.isNull() || item->GetSynopticItemType() < SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
        return {};
    const auto control = item.staticCast<CCommDeviceSynopticItemController>();
    const auto comm_dev_controller = control->GetCommDeviceIdentityController();
    CASSERT_OR(comm_dev_controller)
    {
        return control;
    }
    // Taken before the new unit is registered, so it never counts itself.
    comm_dev_controller->SetControlUID(control_uid == UNDEFINED_CONTROL_UID ? GetNextControlIDAvailable()
                                                                            : control_uid);
    return control;
}

QSharedPointer<CCommDeviceSynopticItemController>
CSynopticItemsController::CreateControlSynopticItem(int control_model, int uid, unsigned long control_uid)
{
    const SYNOPTIC_ITEM_PRODUCT product = ProductItemCreators::ProductOfControlModel(control_model);
    CASSERT_OR(product != UNDEF_PRODUCT)
    {
        return {};
    }
    return CreateControlItem(product, uid, control_uid);
}

QSharedPointer<CCommDeviceSynopticItemController>
CSynopticItemsController::CreateDanteControlSynopticItem(int uid, unsigned long control_uid)
{
    return CreateControlItem(CONTROL_DANTE, uid, control_uid);
}

unsigned long CSynopticItemsController::GetNextControlIDAvailable() const
{
    unsigned long value = 0;
    for (const SYNOPTIC_ITEM_PRODUCT product : {CONTROL_3, CONTROL_5, CONTROL_DANTE, CONTROL_57_C, ZKAVO_CONTROL_9})
    {
        ITEM_LIST items;
        GetSynopticItemsControllerByItemProduct(items, product);
        for (const ITEM& item : items)
        {
            if (item->GetSynopticItemType() < SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                continue;
            const auto identity =
                item.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
            CASSERT_OR(identity != NULL)
            {
                continue;
            }
            if (identity->GetControlUID() == UNDEFINED_CONTROL_UID)
                continue;
            value = std::max(value, identity->GetControlUID());
            ++value;
        }
    }
    return value;
}

COMM_DEVICE_SYNOPTIC_ITEM_TYPE CSynopticItemsController::GetCommDeviceTypeByProduct(SYNOPTIC_ITEM_PRODUCT product)
{
    const PRODUCT_ITEM_CREATOR* row = ProductItemCreators::Find(product);
    CASSERT_OR(row != nullptr)
    {
        return UNDEF_COMM_DEVICE_SYNOPTIC_ITEM_TYPE;
    }
    // A family not in this build: its row tells what its items report.
    if (!ProductItemCreators::BuilderOf(product))
        return row->kind;
    const ITEM item = CreateSynopticItem(product, UNDEFINED_SYNOPTIC_ITEM_UID);
    CASSERT_OR(item != NULL)
    {
        return UNDEF_COMM_DEVICE_SYNOPTIC_ITEM_TYPE;
    }
    if (item->GetSynopticItemType() < SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
        return UNDEF_COMM_DEVICE_SYNOPTIC_ITEM_TYPE;
    return item.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceType();
}

// ---- adding

int CSynopticItemsController::GetDeviceUserCounterAvailable(SYNOPTIC_ITEM_PRODUCT product) const
{
    ITEM_LIST items;
    GetSynopticItemsControllerByItemProduct(items, product);
    if (items.isEmpty())
        return 1;
    int largest = 0;
    for (const ITEM& comm_controller : items)
    {
        CASSERT_OR(comm_controller != NULL)
        {
            continue;
        }
        const auto identity = comm_controller->GetIdentityController();
        CASSERT_OR(identity != NULL)
        {
            continue;
        }
        largest = std::max(largest, identity->GetDeviceUserCounter());
    }
    return largest + 1;
}

CSynopticItemsController::ITEM_LIST CSynopticItemsController::AddCreatedDevices(SYNOPTIC_ITEM_PRODUCT product,
                                                                                unsigned long devices_number,
                                                                                const QString& name, QPointF* position,
                                                                                const std::function<ITEM()>& create,
                                                                                int first_counter)
{
    ITEM_LIST result;
    CASSERT_OR(devices_number > 0)
    {
        return result;
    }
    if (first_counter <= 0)
        first_counter = GetDeviceUserCounterAvailable(product);
    for (unsigned long i = 0; i < devices_number; ++i)
    {
        const ITEM controller = create();
        CASSERT_OR(controller != NULL)
        {
            continue;
        }
        ManageSynopticItemSettings(controller, name, first_counter + static_cast<int>(i), position);
        if (AddSynopticItem(controller))
            result.append(controller);
    }
    return result;
}

CSynopticItemsController::ITEM_LIST CSynopticItemsController::AddDevices(SYNOPTIC_ITEM_PRODUCT product,
                                                                         unsigned long devices_number,
                                                                         const QString& name, QPointF* position,
                                                                         int uid)
{
    return AddCreatedDevices(product, devices_number, name, position,
                             [this, product, uid] { return CreateSynopticItem(product, uid); });
}

CSynopticItemsController::ITEM_LIST CSynopticItemsController::AddUsbDevices(SYNOPTIC_ITEM_PRODUCT product,
                                                                            unsigned long devices_number,
                                                                            const QString& name, QPointF* position,
                                                                            int uid)
{
    return AddDevices(product, devices_number, name, position, uid);
}

CSynopticItemsController::ITEM_LIST CSynopticItemsController::AddHalvoriDevices(SYNOPTIC_ITEM_PRODUCT product,
                                                                                unsigned long devices_number,
                                                                                const QString& name,
                                                                                bool coupled_status, QPointF* position)
{
    const ITEM_LIST added = AddDevices(product, devices_number, name, position, UNDEFINED_SYNOPTIC_ITEM_UID);
    for (const ITEM& item : added)
    {
        CASSERT_OR(item != NULL)
        {
            continue;
        }
        auto* halvori = dynamic_cast<CHalvoriCoupledInterface*>(item.data());
        CASSERT_OR(halvori != NULL)
        {
            continue;
        }
        halvori->SetCoupledStatus(coupled_status);
    }
    return added;
}

CSynopticItemsController::ITEM_LIST CSynopticItemsController::AddHV9TDevices(SYNOPTIC_ITEM_PRODUCT product,
                                                                             unsigned long devices_number,
                                                                             const QString& name, bool coupled_status,
                                                                             QPointF* position)
{
    const ITEM_LIST added = AddDevices(product, devices_number, name, position, UNDEFINED_SYNOPTIC_ITEM_UID);
    for (const ITEM& item : added)
    {
        CASSERT_OR(item != NULL)
        {
            continue;
        }
        auto* hv9t = dynamic_cast<CHV9TCoupledInterface*>(item.data());
        CASSERT_OR(hv9t != NULL)
        {
            continue;
        }
        hv9t->SetCoupledStatus(coupled_status, false);
    }
    return added;
}

CSynopticItemsController::ITEM_LIST CSynopticItemsController::AddKivonControlDevices(
    int control_model, SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number, const QString& name,
    const QString& ip_address, const QString& mac_address, unsigned long control_uid, QPointF* position)
{
    ITEM_LIST result;
    const ITEM_LIST added =
        AddCreatedDevices(product, devices_number, name, position,
                          [this, control_model, control_uid] {
                              return CreateControlSynopticItem(control_model, UNDEFINED_SYNOPTIC_ITEM_UID, control_uid);
                          });
    for (const ITEM& kivon_control_added : added)
    {
        const auto kivon_control_added_identity =
            kivon_control_added.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
        CASSERT_OR(kivon_control_added_identity != NULL)
        {
            continue;
        }
        kivon_control_added_identity->SetIpAddress(ip_address);
        kivon_control_added_identity->SetMacAddress(mac_address);
        result.append(kivon_control_added);
    }
    return result;
}

CSynopticItemsController::ITEM_LIST
CSynopticItemsController::AddDanteControlDevices(SYNOPTIC_ITEM_PRODUCT product, unsigned long devices_number,
                                                 const QString& name, unsigned long control_uid, QPointF* position)
{
    return AddCreatedDevices(product, devices_number, name, position,
                             [this, control_uid]
                             { return CreateDanteControlSynopticItem(UNDEFINED_SYNOPTIC_ITEM_UID, control_uid); });
}

void CSynopticItemsController::ManageSynopticItemSettings(ITEM controller, const QString& name, int counter,
                                                          QPointF* position)
{
    CASSERT_OR(controller != NULL)
    {
        return;
    }
    const QPointF place = position != nullptr ? *position : GetSynopticItemAvailablePosition(ITEM());
    controller->InitializeCustomName(name, counter);
    const CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    controller->GetVisualizationController().SetVisualizationStatus(settings->GetItemVisualizationStatus(), false);
    controller->GetVisualizationController().SetDetailVisualizationStatus(settings->GetItemVisualizationDetailStatus(),
                                                                          false);
    if (controller->GetExtendedDetailVisualizationController().GetVisualizationStatus() == 0)
        controller->GetExtendedDetailVisualizationController().SetVisualizationStatus(
            static_cast<int>(settings->GetItemExtendedDetailVisualizationStatus()));
    controller->SetPosition(place);
    controller->ManageSceneZoomChanged(_Scene->GetTotalZomFactor(), settings->GetItemVisualizationStatusModality());
    ManageSynopticItemSignalsToSlotsConnections(controller);
}

// ---- wiring

void CSynopticItemsController::ManageSynopticItemSignalsToSlotsConnections(ITEM controller)
{
    CASSERT_OR(controller != NULL)
    {
        return;
    }
    if (controller->GetSynopticItemType() < SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
        return;
    const auto comm_controller = controller.staticCast<CCommDeviceSynopticItemController>();
    CASSERT_OR(comm_controller != NULL)
    {
        return;
    }
    CCommDeviceSynopticItemController::RegisterMetaTypes();
    CCommDeviceSynopticItemController* item = comm_controller.data();
    switch (item->GetCommDeviceType())
    {
    case SPEAKER_COMM_DEVICE:
    case SUBWOOFER_COMM_DEVICE: ConnectMuteAndSolo(comm_controller); break;
    case PROCESSOR_COMM_DEVICE:
    case AMPLIFIER_COMM_DEVICE:
        connect(item, &CCommDeviceSynopticItemController::RefreshEventTimeData, this,
                &CSynopticItemsController::RefreshEventTimeDataChanged);
        break;
    case KIVON_CONTROL:
    case DANTE_CONTROL:
    case Y4LOR_CONTROL:
        if (HasMethod(item, "ManageMatchingPolicyFinished(COMMUNICATION_UID)") && _Receivers.matching != nullptr)
            connect(_Receivers.matching, SIGNAL(MatchingPolicyFinished(COMMUNICATION_UID)), item,
                    SLOT(ManageMatchingPolicyFinished(COMMUNICATION_UID)), Qt::QueuedConnection);
        if (HasMethod(item, "ManageMatchingPolicyAborted()") && _Receivers.matching != nullptr)
            connect(_Receivers.matching, SIGNAL(MatchingPolicyAborted()), item, SLOT(ManageMatchingPolicyAborted()),
                    Qt::QueuedConnection);
        connect(item, &CCommDeviceSynopticItemController::RefreshEventTimeData, this,
                &CSynopticItemsController::RefreshEventTimeDataChanged);
        break;
    default: CASSERT_FALSE(); break;
    }
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    CVisualizationController* visualization = &item->GetVisualizationController();
    connect(settings, &CGlobalSettingsController::NotifyItemVisualizationStatus, visualization,
            &CVisualizationController::SetVisualizationStatus);
    connect(settings, &CGlobalSettingsController::NotifyItemVisualizationDetailStatus, visualization,
            &CVisualizationController::SetDetailVisualizationStatus);
    if (_Receivers.scene != nullptr)
        connect(_Receivers.scene,
                SIGNAL(NotifySceneZoomChanged(double, CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY)), item,
                SLOT(ManageSceneZoomChanged(double, CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY)));
    if (QObject* diagnostics = _Receivers.diagnostics)
    {
        connect(item,
                SIGNAL(DiagnosticItemChanged(SYNOPTIC_ITEM_UID, DIAG_UID, CDiagRecordModel::DIAG_TYPE,
                                             CDiagRecordModel::DIAG_CRITICAL_LEVEL)),
                diagnostics,
                SLOT(ManageDiagnosticItemChanged(SYNOPTIC_ITEM_UID, DIAG_UID, CDiagRecordModel::DIAG_TYPE,
                                                 CDiagRecordModel::DIAG_CRITICAL_LEVEL)),
                Qt::QueuedConnection);
        connect(item, SIGNAL(AllDiagnosticsItemAsOldChanged(SYNOPTIC_ITEM_UID)), diagnostics,
                SLOT(ManageAllDiagnosticsItemAsOldChanged(SYNOPTIC_ITEM_UID)), Qt::QueuedConnection);
        connect(item, SIGNAL(DiagnosticsItemAwakeStatusChanged()), diagnostics,
                SLOT(ManageDiagnosticsItemAwakeStatusChanged()), Qt::QueuedConnection);
    }
    connect(item, &CCommDeviceSynopticItemController::KivonControlStatusChanged, this,
            &CSynopticItemsController::KivonControlStatusChanged);
    if (QObject* diagnostics = _Receivers.diagnostics)
        connect(item, SIGNAL(FirmwareDeviceChanged()), diagnostics, SLOT(ManageDiagnosticsFirmwareAnalisys()),
                Qt::QueuedConnection);
    if (QObject* osc = _Receivers.osc)
    {
        // The OSC controller takes the block as a plain int.
        connect(
            item, &CCommDeviceSynopticItemController::UpdateData, osc,
            [osc](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id)
            {
                QMetaObject::invokeMethod(osc, "ManageUpdateItemData", Qt::DirectConnection,
                                          Q_ARG(OBJECT_TYPE_ID, object_id), Q_ARG(int, block_id));
            },
            Qt::QueuedConnection);
    }
}

void CSynopticItemsController::ConnectMuteAndSolo(const QSharedPointer<CCommDeviceSynopticItemController>& item)
{
    // By signature: the loudspeaker family declares these signals.
    if (HasMethod(item.data(), "ManageSetMuteChanged(OBJECT_BLOCK_ID,bool,SYNOPTIC_ITEM_UID,INTERACTION_TYPE)"))
        connect(item.data(), SIGNAL(ManageSetMuteChanged(OBJECT_BLOCK_ID, bool, SYNOPTIC_ITEM_UID, INTERACTION_TYPE)),
                this, SLOT(ManageMultiMute(OBJECT_BLOCK_ID, bool, SYNOPTIC_ITEM_UID, INTERACTION_TYPE)));
    if (HasMethod(item.data(), "ManageSetSoloChanged(OBJECT_BLOCK_ID,bool,SYNOPTIC_ITEM_UID,INTERACTION_TYPE)"))
        connect(item.data(), SIGNAL(ManageSetSoloChanged(OBJECT_BLOCK_ID, bool, SYNOPTIC_ITEM_UID, INTERACTION_TYPE)),
                &_Items_Solo_Controller,
                SLOT(ManageSetSoloChange(OBJECT_BLOCK_ID, bool, SYNOPTIC_ITEM_UID, INTERACTION_TYPE)));
}
