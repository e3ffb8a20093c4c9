#include "main/src/controller/SelectionEditManagerController.h"

#include "common/utils/DbgAssert.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "global/SynopticItemsProduct.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/MainViewController.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"
#include "synoptic_items/controller/ItemServices.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "utility/MathConversionUtility.h"

#include <exception>

using namespace InspectorConfiguration;

namespace
{
using BlockType = ObjectBlockType::OBJ_BLOCK_TYPE_ID;

constexpr BlockType Bt(int value)
{
    return static_cast<BlockType>(value);
}

// Where a status object reads its value on each device: the object type and the block type, with
// a second block type for devices that lack the first (none: MAX_BLOCK_TYPE_ID).
struct STATUS_SOURCE
{
    OBJECT_TYPE_ID type;
    BlockType block;
    BlockType fallback;
};

bool StatusSource(INSPECTOR_OBJECTS object, STATUS_SOURCE& source)
{
    const BlockType none = ObjectBlockType::MAX_BLOCK_TYPE_ID;
    switch (object)
    {
    case MAIN_MUTE_INSPECTOR_OBJECT: source = {MUTE_OBJ_TYPE_ID, Bt(2), none}; return true;
    case INVERT_PHASE_INSPECTOR_OBJECT: source = {POLARITY_OBJ_TYPE_ID, Bt(64), none}; return true;
    case HPF_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(69), none}; return true;
    case COUPLING_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(61), Bt(180)}; return true;
    case HIGH_COMP_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(62), none}; return true;
    case PRESET_DELAY_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(6), none}; return true;
    case CARDIOID_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(65), none}; return true;
    case XOUT_HPF_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(67), Bt(71)}; return true;
    case XOUT_BYPASS_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(68), none}; return true;
    case XOUT_MUTE_INSPECTOR_OBJECT: source = {MUTE_OBJ_TYPE_ID, Bt(3), none}; return true;
    case DIGITAL_STEERING_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(72), none}; return true;
    case POLAR_PATTERNS_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(66), none}; return true;
    case INPUT_SOURCE_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(107), Bt(158)}; return true;
    case COVERAGE_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(63), none}; return true;
    case AUTO_FALL_BACK_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(138), none}; return true;
    case ACTIVE_SOURCE_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(123), none}; return true;
    case STEERING_INSPECTOR_OBJECT: source = {SWITCH_OBJ_TYPE_ID, Bt(175), none}; return true;
    default: return false;
    }
}

bool IsActionObject(INSPECTOR_OBJECTS object)
{
    return object == RESET_USER_PRESET_INSPECTOR_OBJECT || object == STORE_USER_PRESET_INSPECTOR_OBJECT ||
           object == TEST_INSPECTOR_OBJECT;
}

bool IsRealObject(INSPECTOR_OBJECTS object)
{
    return object == INPUT_ATTENUATION_INSPECTOR_OBJECT || object == DELAY_INSPECTOR_OBJECT ||
           object == DIGITAL_INPUT_DELAY_INSPECTOR_OBJECT;
}

// One device's reading of a status object.
struct STATUS_READING
{
    int value = UNDEFINED_STATUS_DATA_OBJECT;
    int min = UNDEFINED_STATUS_DATA_OBJECT;
    int max = UNDEFINED_STATUS_DATA_OBJECT;
    QStringList aliases;
};

bool ReadStatus(CAudioCommDeviceSynopticItemController& item, INSPECTOR_OBJECTS object, STATUS_READING& reading)
{
    if (object == MAIN_SOLO_INSPECTOR_OBJECT)
    {
        const int block = item.GetBlockID(Bt(2));
        if (block == INVALID_BLOCK_ID)
            return false;
        reading.value = item.GetSoloValue(block) ? 1 : 0;
        reading.min = 0;
        reading.max = 1;
        return true;
    }
    STATUS_SOURCE source{};
    if (!StatusSource(object, source))
        return false;
    int block = item.GetBlockID(source.block);
    if (block == INVALID_BLOCK_ID && source.fallback != ObjectBlockType::MAX_BLOCK_TYPE_ID)
        block = item.GetBlockID(source.fallback);
    if (block == INVALID_BLOCK_ID)
        return false;
    const auto data = item.GetDataObject<CStatusDataObjectController>(source.type, block);
    if (data.isNull())
        return false;
    reading.value = data->GetObjectStatus();
    data->GetAcceptableValueRange(reading.min, reading.max);
    if (source.type == SWITCH_OBJ_TYPE_ID)
        reading.aliases = data->GetAliasList();
    // A device that is not muted but has a muted way counts as different.
    if (object == MAIN_MUTE_INSPECTOR_OBJECT && reading.value == 0 && item.IsPartiallyMuted())
        reading.value = UNDEFINED_STATUS_DATA_OBJECT;
    return true;
}

// One device's raw reading of a real object and, for the first device, its thresholds and shown
// value.
struct REAL_READING
{
    double raw = 0.0;
    double shown = 0.0;
    double min = 0.0;
    double max = 0.0;
};

bool ReadReal(CAudioCommDeviceSynopticItemController& item, INSPECTOR_OBJECTS object, bool first, REAL_READING& reading)
{
    const CMathConversionUtility& math = CMathConversionUtility::GetInstance();
    const BlockType type =
        object == INPUT_ATTENUATION_INSPECTOR_OBJECT ? Bt(4) : (object == DELAY_INSPECTOR_OBJECT ? Bt(5) : Bt(139));
    const int block = item.GetBlockID(type);
    if (block == INVALID_BLOCK_ID)
        return false;
    switch (object)
    {
    case INPUT_ATTENUATION_INSPECTOR_OBJECT:
        reading.raw = item.GetLinearGainValue(block);
        if (first)
        {
            reading.shown = math.VoltageRatioToDecibel(reading.raw);
            reading.min = item.GetMinLocalGainDb();
            reading.max = item.GetMaxLocalGainDb();
        }
        return true;
    case DELAY_INSPECTOR_OBJECT:
        reading.raw = item.GetMsDelayValue(block);
        if (first)
        {
            reading.shown = reading.raw;
            reading.min = item.GetLocalDelayMinThMs();
            reading.max = item.GetLocalDelayMaxThMs();
        }
        return true;
    default:
        reading.raw = item.GetDigitalDelayMs(block);
        if (first)
        {
            // The digital input delay's own limits, in ms like its value.
            const CGeneralDataObjectListController& list = item.GetGeneralDataObjectListController();
            reading.shown = reading.raw;
            reading.min = math.MicrosecondsToMilliseconds(list.GetMinTh(DELAY_OBJ_TYPE_ID, block));
            reading.max = math.MicrosecondsToMilliseconds(list.GetMaxTh(DELAY_OBJ_TYPE_ID, block));
        }
        return true;
    }
}
}

CInspectorManagerController::CInspectorManagerController() = default;

CInspectorManagerController::~CInspectorManagerController()
{
    SynopticItemChangingValueListeningManagement(_Database.item_uids, false);
}

void CInspectorManagerController::Initialize()
{
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifyInspectorToolbarStatusChanged,
            this, &CInspectorManagerController::ManageNotifyInspectorToolbarStatusChanged, Qt::UniqueConnection);
}

CMainSceneController* CInspectorManagerController::SceneController() const
{
    if (_Scene_Controller != nullptr)
        return _Scene_Controller;
    if (!CMainControllerInterfaces::IsInitialized())
        return nullptr;
    return CMainControllerInterfaces::GetControllerInterface()->GetMainSceneController();
}

QSharedPointer<CAudioCommDeviceSynopticItemController> CInspectorManagerController::GetLoudspeaker(int uid)
{
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    if (registry == nullptr)
        return {};
    return registry->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM)
        .dynamicCast<CAudioCommDeviceSynopticItemController>();
}

void CInspectorManagerController::ManageNotifyInspectorToolbarStatusChanged(bool status)
{
    if (status)
    {
        CMainSceneController* scene = SceneController();
        if (scene == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "scene != NULL");
            return;
        }
        if (!_Selection_Connection)
            _Selection_Connection =
                connect(scene, &CMainSceneController::NotifySceneSynopticItemsSelectionChanged, this,
                        &CInspectorManagerController::ManageDatabaseCreation, Qt::QueuedConnection);
        ManageDatabaseCreation();
        return;
    }
    ClearDatabase();
    disconnect(_Selection_Connection);
    _Selection_Connection = QMetaObject::Connection();
}

void CInspectorManagerController::ManageDatabaseCreation()
{
    // A selection change or a rebuild queued before the toolbar closed finds it closed.
    if (!_Selection_Connection)
        return;
    CMainSceneController* scene = SceneController();
    if (scene == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "scene != NULL");
        return;
    }
    ++_Rebuild_Count;
    QList<int> uids;
    scene->GetSelectedSynopticItems(uids);
    QList<int> products;
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    for (const int uid : uids)
    {
        const auto item = registry != nullptr
                              ? registry->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::SYNOPTIC_ITEM)
                              : QSharedPointer<CSynopticItemController>();
        if (item.isNull() || item->GetIdentityController().isNull())
            continue;
        products.append(item->GetIdentityController()->GetProduct());
    }
    Database_Info database;
    CreateDatabase(uids, CombineRecords(products), database);
    database.item_uids = uids;
    StoreDatabase(database);
}

void CInspectorManagerController::CreateDatabase(const QList<int>& uids, const RECORD& record, Database_Info& database)
{
    database.objects.clear();
    for (int index = 0; index < MAX_INSPECTOR_OBJECT; ++index)
    {
        const auto object = static_cast<INSPECTOR_OBJECTS>(index);
        if (record[object] == 0)
            continue;
        if (IsRealObject(object))
            database.objects.insert(object, CreateRealObject(uids, object));
        else if (object != DIGITAL_STEERING_INSPECTOR_OBJECT || ValidateDigitalSteeringInsertion(uids))
            database.objects.insert(object, CreateStatusObject(uids, object));
    }
}

bool CInspectorManagerController::ValidateDigitalSteeringInsertion(const QList<int>& selected_items)
{
    CASSERT_OR(!selected_items.isEmpty())
    {
        return false;
    }
    static const QList<int> steering_products{HALVORI_HV6,  HALVORI_HV3,  HALVORI_HV8,  HALVORI_HV2,
                                              HALVORI_HV6R, HALVORI_HV3R, HALVORI_HV8R, HALVORI_HV2R};
    for (const int uid : selected_items)
    {
        const auto synoptic_item = GetLoudspeaker(uid);
        if (synoptic_item == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "synoptic_item != NULL");
            continue;
        }
        if (synoptic_item->GetIdentityController().isNull())
            continue;
        if (steering_products.contains(synoptic_item->GetIdentityController()->GetProduct()) &&
            !synoptic_item->GetCoupledStatus())
            return false;
    }
    return true;
}

QSharedPointer<CStatusDataObjectController> CInspectorManagerController::CreateStatusObject(const QList<int>& uids,
                                                                                            INSPECTOR_OBJECTS object)
{
    auto ret_value =
        QSharedPointer<CStatusDataObjectController>::create(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT);
    if (ret_value == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "ret_value != NULL");
        return ret_value;
    }
    ret_value->InitializeStatus(UNDEFINED_STATUS_DATA_OBJECT);
    if (IsActionObject(object))
        return ret_value;
    STATUS_SOURCE source{};
    if (object != MAIN_SOLO_INSPECTOR_OBJECT && !StatusSource(object, source))
    {
        CASSERT_FALSE();
        return ret_value;
    }
    try
    {
        bool first = true;
        for (const int uid : uids)
        {
            const auto item = GetLoudspeaker(uid);
            if (item.isNull())
                continue;
            STATUS_READING reading;
            if (!ReadStatus(*item, object, reading))
                continue;
            if (first)
            {
                ret_value->SetAliasList(reading.aliases);
                ret_value->SetAcceptableValueRange(reading.min, reading.max);
                ret_value->InitializeStatus(reading.value);
                first = false;
            }
            else if (reading.value != ret_value->GetObjectStatus())
            {
                ret_value->InitializeStatus(UNDEFINED_STATUS_DATA_OBJECT);
                break;
            }
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
    return ret_value;
}

QSharedPointer<CRealDataObjectController> CInspectorManagerController::CreateRealObject(const QList<int>& uids,
                                                                                        INSPECTOR_OBJECTS object)
{
    auto ret_value =
        QSharedPointer<CRealDataObjectController>::create(MAX_OBJ_TYPE_ID, 0, false, false, NO_LOCK_CONTEXT);
    if (ret_value == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "ret_value != NULL");
        return ret_value;
    }
    if (!IsRealObject(object))
    {
        CASSERT_FALSE();
        return ret_value;
    }
    bool first = true;
    double first_raw = 0.0;
    for (const int uid : uids)
    {
        const auto item = GetLoudspeaker(uid);
        if (item.isNull())
            continue;
        REAL_READING reading;
        if (!ReadReal(*item, object, first, reading))
            continue;
        if (first)
        {
            ret_value->SetMinTh(reading.min);
            ret_value->SetMaxTh(reading.max);
            ret_value->InitializeValue(reading.shown);
            first_raw = reading.raw;
            first = false;
        }
        else if (reading.raw != first_raw)
        {
            ret_value->InitializeValue(UNDEFINED_REAL_DATA_OBJECT);
            break;
        }
    }
    return ret_value;
}

void CInspectorManagerController::StoreDatabase(Database_Info& database)
{
    if (_Database.item_uids == database.item_uids && _Database.objects == database.objects)
        return;
    ClearDatabase();
    if (!database.objects.isEmpty())
    {
        _Database = database;
        SynopticItemChangingValueListeningManagement(_Database.item_uids, true);
    }
    emit InspectorDatabaseChanged();
}

bool CInspectorManagerController::GetDatabase(QList<int>& uids, INSPECTOR_OBJECT_MAP& objects) const
{
    uids = _Database.item_uids;
    objects = _Database.objects;
    return !uids.isEmpty() && !objects.isEmpty();
}

void CInspectorManagerController::ClearDatabase()
{
    SynopticItemChangingValueListeningManagement(_Database.item_uids, false);
    _Database.item_uids.clear();
    _Database.objects.clear();
}

void CInspectorManagerController::SynopticItemChangingValueListeningManagement(const QList<int>& uids, bool on)
{
    for (const int uid : uids)
    {
        const auto item = GetLoudspeaker(uid);
        if (item.isNull())
            continue;
        if (on)
            connect(item.data(), &CCommDeviceSynopticItemController::UpdateData, this,
                    &CInspectorManagerController::ManageUpdateDataChanged,
                    static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        else
            disconnect(item.data(), &CCommDeviceSynopticItemController::UpdateData, this,
                       &CInspectorManagerController::ManageUpdateDataChanged);
    }
}

void CInspectorManagerController::ManageUpdateDataChanged(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID)
{
    if (object_id < SWITCH_OBJ_TYPE_ID || object_id > MUTE_OBJ_TYPE_ID)
        return;
    // The updates of one pass (a group mute sends one per device) share one rebuild, queued
    // behind them: the same final database without a rebuild per device.
    if (_Rebuild_Pending)
        return;
    _Rebuild_Pending = true;
    QMetaObject::invokeMethod(this, &CInspectorManagerController::ManagePendingRebuild, Qt::QueuedConnection);
}

void CInspectorManagerController::ManagePendingRebuild()
{
    _Rebuild_Pending = false;
    ManageDatabaseCreation();
}
