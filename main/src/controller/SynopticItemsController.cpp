#include "main/src/controller/SynopticItemsController.h"

#include "QsLogging/QsLog.h"
#include "communication_data/CommunicationData.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/RefreshRealTimeDataTask.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "utility/ApplicationPathDir.h"

#include <QFileInfo>
#include <QMutexLocker>

CSynopticItemsController* CSynopticItemsController::GetInstance()
{
    static CSynopticItemsController instance;
    return &instance;
}

CSynopticItemsController::CSynopticItemsController() : _Items_Solo_Controller(this)
{
    qRegisterMetaType<PROJECT_CHANGED>("PROJECT_CHANGED");
    qRegisterMetaType<QList<SYNOPTIC_ITEM_UID>*>("QList<SYNOPTIC_ITEM_UID>*");
    _Recovery_Worker.SetSnapshotSource(
        [this](QJsonObject& project)
        {
            if (GetSynopticItemsNumber() <= 0)
                return false;
            SaveProjectToJSon(project);
            return true;
        });
}

CSynopticItemsController::~CSynopticItemsController()
{
    if (ItemServices::GetItemsRegistry() == this)
        ItemServices::RegisterItemsRegistry(nullptr);
    if (CSoloManagementStatusInterface::Registered() == &_Items_Solo_Controller)
        CSoloManagementStatusInterface::Register(nullptr);
}

void CSynopticItemsController::Terminate()
{
    _Recovery_Worker.CloseTask();
    if (_Provider_Registered)
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(nullptr);
    _Provider_Registered = false;
    if (ItemServices::GetItemsRegistry() == this)
        ItemServices::RegisterItemsRegistry(nullptr);
    if (CSoloManagementStatusInterface::Registered() == &_Items_Solo_Controller)
        CSoloManagementStatusInterface::Register(nullptr);
}

int CSynopticItemsController::Initialize()
{
    try
    {
        // The ring needs its folder: without it no snapshot would ever be written.
        CApplicationPathDir::GetInstance()->CreateTempDirPath();
        _Recovery_Worker.Initialize(CApplicationPathDir::GetInstance()->GetTempDirPath());
        const int result = _Groupages_Controller.Initialize();
        _Device_Solo_Controller.Initialize();
        connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifyGlobalMuteChanged, this,
                &CSynopticItemsController::ManageNotifyGlobalMuteChanged, Qt::UniqueConnection);
        // The settings record the project file of every open, save and new project.
        connect(this, &CSynopticItemsController::CurrentProjectChanged, CGlobalSettingsController::GetInstance(),
                &CGlobalSettingsController::ManageCurrentProjectChanged, Qt::UniqueConnection);
        ItemServices::RegisterItemsRegistry(this);
        CRefreshRealTimeDataTask::GetInstance()->SetRealTimeDataProvider(&_Items_Directory);
        _Provider_Registered = true;
        CSoloManagementStatusInterface::Register(&_Items_Solo_Controller);
        return result;
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        return 0;
    }
}

void CSynopticItemsController::SetSceneController(CProjectSceneInterface* scene)
{
    _Scene = scene != nullptr ? scene : &_Headless_Scene;
}

// ---- membership

bool CSynopticItemsController::AddSynopticItem(const ITEM& item)
{
    try
    {
        if (!InsertInternalElement(item))
            return false;
        emit AddSynpticItemChanged(item->GetUID());
        return true;
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        return false;
    }
}

bool CSynopticItemsController::InsertInternalElement(const ITEM& item)
{
    CASSERT_OR(item != nullptr)
    {
        return false;
    }
    const SYNOPTIC_ITEM_UID uid = item->GetUID();
    {
        QMutexLocker lock(&_Map_Mutex);
        const auto held = _Items.constFind(uid);
        CASSERT_OR(held == _Items.constEnd() || held.value().isNull())
        {
            return false;
        }
        _Items.insert(uid, item);
    }
    if (item->GetSynopticItemType() >= SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
        _Items_Directory.AddItem(item.staticCast<CCommDeviceSynopticItemController>());
    _Groupages_Controller.AddUID(uid);
    return true;
}

void CSynopticItemsController::DeleteSynopticItem(SYNOPTIC_ITEM_UID uid)
{
    DeleteSynopticItems(QList<SYNOPTIC_ITEM_UID>() << uid);
}

void CSynopticItemsController::DeleteSynopticItems(const QList<SYNOPTIC_ITEM_UID>& uids)
{
    if (uids.isEmpty())
        return;
    try
    {
        QList<SYNOPTIC_ITEM_UID> removed;
        QList<unsigned long> control_uids;
        for (const SYNOPTIC_ITEM_UID uid : uids)
        {
            const ITEM record = GetSynopticItemControllerByUid(uid);
            CASSERT_OR(record != NULL)
            {
                continue;
            }
            const SYNOPTIC_ITEM_TYPE type = record->GetSynopticItemType();
            if (type == SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM ||
                type == SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM ||
                type == SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM)
            {
                const auto comm = record.staticCast<CCommDeviceSynopticItemController>();
                const auto identity = comm->GetCommDeviceIdentityController();
                CASSERT(comm->GetCommDeviceIdentityController() != NULL);
                if (!identity.isNull() && !control_uids.contains(identity->GetControlUID()))
                    control_uids.append(identity->GetControlUID());
            }
            else if (type == SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM)
            {
                const auto comm = record.staticCast<CCommDeviceSynopticItemController>();
                CASSERT(comm->GetCommDeviceIdentityController() != NULL);
                if (!comm->GetCommDeviceIdentityController().isNull())
                {
                    ITEM_LIST under;
                    GetSynopticItemsControllerByKivonControlUID(
                        comm->GetCommDeviceIdentityController()->GetControlUID(),
                        QList<SYNOPTIC_ITEM_TYPE>() << SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM, under);
                    // The devices first, then the controls: a control's detach may reach them.
                    for (const bool controls : {false, true})
                    {
                        for (const ITEM& item : under)
                        {
                            const auto device = item.staticCast<CCommDeviceSynopticItemController>();
                            if (device->IsDeviceControl() != controls)
                                continue;
                            device->GetCommDeviceIdentityController()->SetControlUID(static_cast<unsigned long>(-1));
                            device->DetachCommunicationDriver(true);
                        }
                    }
                }
            }
            if (!removed.contains(uid))
                removed.append(uid);
        }
        CommunicationData::GetInstance()->StopCommunicationTask();
        emit DeleteSynopticItemsChanging(false, &removed);
        for (const SYNOPTIC_ITEM_UID uid : removed)
        {
            _Groupages_Controller.RemoveUID(uid);
            ITEM released;
            {
                QMutexLocker lock(&_Map_Mutex);
                released = _Items.take(uid);
            }
            _Items_Directory.RemoveItem(uid);
        }
        emit DeleteSynopticItemsChanged(false, &removed);
        CommunicationData::GetInstance()->StartCommunicationTask();
        RefreshRoutingId(&control_uids);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CSynopticItemsController::EmptyProject()
{
    QMap<SYNOPTIC_ITEM_UID, ITEM> released;
    {
        QMutexLocker lock(&_Map_Mutex);
        released.swap(_Items);
    }
    _Items_Directory.Clear();
    _Unloaded_Items = QJsonArray();
    // The items go here, outside the lock: their destructors detach and may call back.
    released.clear();
}

void CSynopticItemsController::Clear()
{
    // The task switch restarts only the tasks that were running.
    CommunicationData::GetInstance()->StopCommunicationTask();
    emit DeleteSynopticItemsChanging(true, nullptr);
    _Groupages_Controller.Clear();
    EmptyProject();
    emit DeleteSynopticItemsChanged(true, nullptr);
    CommunicationData::GetInstance()->StartCommunicationTask();
}

void CSynopticItemsController::ManageDeleteItemsChanging(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid)
{
    CommunicationData::GetInstance()->StopCommunicationTask();
    emit DeleteSynopticItemsChanging(clear_all, items_uid);
}

void CSynopticItemsController::ManageDeleteItemsChanged(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid)
{
    emit DeleteSynopticItemsChanged(clear_all, items_uid);
    CommunicationData::GetInstance()->StartCommunicationTask();
}

void CSynopticItemsController::UpdateSynopticItemUIDs()
{
    QList<SYNOPTIC_ITEM_UID> unknown;
    const CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    for (const ITEM& record : Snapshot())
    {
        CASSERT_OR(record != NULL)
        {
            continue;
        }
        if (record->GetIdentityController().isNull())
            continue;
        const quint32 product = record->GetIdentityController()->GetProduct();
        if (!catalogue->ProductExist(product >> 16, product & 0xFFFF))
            unknown.append(record->GetUID());
    }
    if (!unknown.isEmpty())
        DeleteSynopticItems(unknown);
}

int CSynopticItemsController::GetSynopticItemNextAvailableKey() const
{
    int next = 0;
    {
        QMutexLocker lock(&_Map_Mutex);
        if (!_Items.isEmpty())
            next = _Items.lastKey() + 1;
    }
    // Items kept from the file but not loaded keep their uids.
    for (const QJsonValue& unloaded : _Unloaded_Items)
    {
        const QJsonValue uid = unloaded.toObject().value("uid");
        if (uid.isDouble() && uid.toInt() >= next)
            next = uid.toInt() + 1;
    }
    return next;
}

// ---- lookups

QMap<SYNOPTIC_ITEM_UID, CSynopticItemsController::ITEM> CSynopticItemsController::Snapshot() const
{
    QMutexLocker lock(&_Map_Mutex);
    return _Items;
}

bool CSynopticItemsController::TypeAccepted(const ITEM& item, SYNOPTIC_ITEM_TYPE type)
{
    if (item.isNull())
        return false;
    const SYNOPTIC_ITEM_TYPE own = item->GetSynopticItemType();
    return type < SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM ? own >= type : own == type;
}

CSynopticItemsController::ITEM CSynopticItemsController::GetSynopticItemControllerByUid(SYNOPTIC_ITEM_UID uid) const
{
    QMutexLocker lock(&_Map_Mutex);
    return _Items.value(uid);
}

QSharedPointer<CSynopticItemController>
CSynopticItemsController::GetSynopticItemControllerByType(int uid, SYNOPTIC_ITEM_TYPE type)
{
    return static_cast<const CSynopticItemsController*>(this)->GetSynopticItemControllerByType(
        static_cast<SYNOPTIC_ITEM_UID>(uid), type);
}

CSynopticItemsController::ITEM CSynopticItemsController::GetSynopticItemControllerByType(SYNOPTIC_ITEM_UID uid,
                                                                                         SYNOPTIC_ITEM_TYPE type) const
{
    const ITEM item = GetSynopticItemControllerByUid(uid);
    return TypeAccepted(item, type) ? item : ITEM();
}

CSynopticItemsController::ITEM
CSynopticItemsController::GetSynopticItemControllerByProduct(SYNOPTIC_ITEM_UID uid, SYNOPTIC_ITEM_PRODUCT product) const
{
    const ITEM item = GetSynopticItemControllerByUid(uid);
    if (item.isNull())
        return ITEM();
    const auto identity = item->GetIdentityController();
    CASSERT_OR(identity != NULL)
    {
        return ITEM();
    }
    return identity->GetProduct() == product ? item : ITEM();
}

void CSynopticItemsController::GetSynopticItemsControllerByItemType(ITEM_LIST& list, SYNOPTIC_ITEM_TYPE type) const
{
    GetSynopticItemsControllerByItemTypes(list, QList<SYNOPTIC_ITEM_TYPE>() << type);
}

void CSynopticItemsController::GetSynopticItemsControllerByItemTypes(ITEM_LIST& list,
                                                                     const QList<SYNOPTIC_ITEM_TYPE>& types) const
{
    list.clear();
    const auto items = Snapshot();
    for (const SYNOPTIC_ITEM_TYPE type : types)
    {
        for (const ITEM& item : items)
        {
            if (TypeAccepted(item, type))
                list.append(item);
        }
    }
}

void CSynopticItemsController::GetSynopticItemsControllerByItemProduct(ITEM_LIST& list,
                                                                       SYNOPTIC_ITEM_PRODUCT product) const
{
    list.clear();
    for (const ITEM& item : Snapshot())
    {
        if (!item.isNull() && !item->GetIdentityController().isNull() &&
            item->GetIdentityController()->GetProduct() == product)
            list.append(item);
    }
}

QList<SYNOPTIC_ITEM_UID> CSynopticItemsController::GetSynopticItemUIDs() const
{
    QMutexLocker lock(&_Map_Mutex);
    return _Items.keys();
}

int CSynopticItemsController::GetSynopticItemsNumber() const
{
    QMutexLocker lock(&_Map_Mutex);
    return _Items.size();
}

int CSynopticItemsController::GetSynopticItemsNumberByItemType(SYNOPTIC_ITEM_TYPE type) const
{
    ITEM_LIST list;
    GetSynopticItemsControllerByItemType(list, type);
    return list.size();
}

int CSynopticItemsController::GetSynopticItemsNumberByItemProduct(SYNOPTIC_ITEM_PRODUCT product) const
{
    ITEM_LIST list;
    GetSynopticItemsControllerByItemProduct(list, product);
    return list.size();
}

QSharedPointer<CCommDeviceSynopticItemController>
CSynopticItemsController::GetSynopticItemControlControllerByControlUID(unsigned long control_uid)
{
    for (const ITEM& item : Snapshot())
    {
        if (!TypeAccepted(item, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM))
            continue;
        const auto comm = item.staticCast<CCommDeviceSynopticItemController>();
        const auto identity = comm->GetCommDeviceIdentityController();
        if (!identity.isNull() && identity->GetControlUID() == control_uid)
            return comm;
    }
    return {};
}

bool CSynopticItemsController::FindSynopticItem(SYNOPTIC_ITEM_TYPE type) const
{
    for (const ITEM& item : Snapshot())
    {
        if (TypeAccepted(item, type))
            return true;
    }
    return false;
}

bool CSynopticItemsController::CheckItemsType(const QList<SYNOPTIC_ITEM_UID>& uids, ITEM_TYPE item_type) const
{
    for (const SYNOPTIC_ITEM_UID uid : uids)
    {
        const ITEM item_controller = GetSynopticItemControllerByUid(uid);
        CASSERT_OR(item_controller != NULL)
        {
            return false;
        }
        if (item_controller->GetItemType() != item_type)
            return false;
    }
    return true;
}

void CSynopticItemsController::GetSynopticItemProducts(const QList<SYNOPTIC_ITEM_UID>& uids,
                                                       QList<SYNOPTIC_ITEM_PRODUCT>& products) const
{
    products.clear();
    for (const SYNOPTIC_ITEM_UID uid : uids)
    {
        const ITEM item = GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::SYNOPTIC_ITEM);
        if (item.isNull() || item->GetIdentityController().isNull())
            continue;
        const SYNOPTIC_ITEM_PRODUCT product = item->GetIdentityController()->GetProduct();
        if (!products.contains(product))
            products.append(product);
    }
}

// ---- set queries

bool CSynopticItemsController::IsDevicesConnect(const QList<SYNOPTIC_ITEM_UID>& uids) const
{
    const CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    for (const SYNOPTIC_ITEM_UID uid : uids)
    {
        const ITEM item = GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
        if (item.isNull())
            continue;
        const auto comm = item.staticCast<CCommDeviceSynopticItemController>();
        const bool control = comm->GetSynopticItemType() == SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM;
        const SYNOPTIC_ITEM_PRODUCT product =
            comm->GetIdentityController().isNull() ? UNDEF_PRODUCT : comm->GetIdentityController()->GetProduct();
        if (control && !catalogue->IsProductDanteControl(product))
        {
            if (!comm->IsDeviceKivonControlDisconnected())
                return true;
        }
        else if (comm->IsDeviceKivonControlOnLine())
        {
            return true;
        }
    }
    return false;
}

bool CSynopticItemsController::IsDeviceControlCommandInProgress(const QList<SYNOPTIC_ITEM_UID>& uids) const
{
    for (const SYNOPTIC_ITEM_UID uid : uids)
    {
        const ITEM item = GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
        if (item.isNull())
            continue;
        const unsigned long communication_uid =
            item.staticCast<CCommDeviceSynopticItemController>()->GetCommunicationUID();
        if (communication_uid == UNDEFINED_COMMUNICATION_UID)
            continue;
        const auto device_base = CommunicationData::GetInstance()->GetDeviceInfoBase(communication_uid);
        CASSERT_OR(device_base != NULL)
        {
            continue;
        }
        const int kind = static_cast<int>(device_base->GetType());
        CASSERT_OR(kind >= 0 && kind <= 5)
        {
            continue;
        }
        const ITEM control =
            GetSynopticItemControllerByType(static_cast<SYNOPTIC_ITEM_UID>(device_base->GetSynopticItemUid()),
                                            SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
        const auto* status = dynamic_cast<const CKivonControlStatusInterface*>(control.data());
        if (status != nullptr && status->IsKivonControlOperationInProgress())
            return true;
    }
    return false;
}

bool CSynopticItemsController::IsKivonControlOperationInProgress() const
{
    ITEM_LIST controls;
    GetSynopticItemsControllerByItemType(controls, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
    for (const ITEM& control : controls)
    {
        const auto* status = dynamic_cast<const CKivonControlStatusInterface*>(control.data());
        if (status != nullptr && status->IsKivonControlOperationInProgress())
            return true;
    }
    return false;
}

int CSynopticItemsController::GetSynopticItemDiscoveryStatus() const
{
    ITEM_LIST controls;
    GetSynopticItemsControllerByItemType(controls, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
    for (const ITEM& control : controls)
    {
        const auto* status = dynamic_cast<const CKivonControlStatusInterface*>(control.data());
        if (status != nullptr && status->GetSynopticItemDiscoveryStatus() == 2)
            return 2;
    }
    return 1;
}

// ---- OSC and venue

const QList<OSC_FEASIBLE_MESSAGES>& CSynopticItemsController::GetOscPathList()
{
    if (_Osc_Path_List.isEmpty())
    {
        QString main_path;
        OscHelper::GetMainPath(main_path);
        OSC_FEASIBLE_MESSAGES::SetAndAddOscCommandToList(
            _Osc_Path_List, static_cast<OSC_FEASIBLE_MESSAGES::OSC_CONTEXT>(0), -1, GROUPAGE_UNDEF, -1,
            SYNOPTIC_ITEM_TYPE::UNDEF, -1, main_path, QString(), QStringLiteral("mute"),
            OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE);
    }
    return _Osc_Path_List;
}

QString CSynopticItemsController::GetVenueCloudName()
{
    QMutexLocker lock(&_Map_Mutex);
    return _Venue_Cloud_Name;
}

void CSynopticItemsController::SetVenueCloudName(const QString& name)
{
    {
        QMutexLocker lock(&_Map_Mutex);
        if (_Venue_Cloud_Name == name)
            return;
        _Venue_Cloud_Name = name;
    }
    _Items_Directory.SetVenueCloudName(name);
}

void CSynopticItemsController::InitializeVenueCloudName(bool ask_for_monitoring, bool ask_for_telemetry)
{
    if ((ask_for_monitoring || ask_for_telemetry) && _Shell != nullptr)
    {
        const bool ret_venue_name = _Shell->ManageNotifyVenueName();
        CASSERT(ret_venue_name);
        return;
    }
    if (ask_for_monitoring || ask_for_telemetry)
    {
        QLOG_INFO() << "No main view to ask for the venue name: the project file names it";
    }
    SetVenueCloudName(QFileInfo(CGlobalSettingsController::GetInstance()->GetCurrentFileProject()).completeBaseName());
}
