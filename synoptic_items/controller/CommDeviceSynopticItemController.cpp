// Construction, endpoint binding, custom name, project file and the on-line actions of a
// communicating device item.
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonDanteDevice.h"
#include "communication_data/DeviceInfoKivonEthControl.h"
#include "communication_data/DeviceInfoKivonSerialDevice.h"
#include "communication_data/DeviceInfoKivonUsbControl.h"
#include "communication_data/DeviceInfoKivonUsbDevice.h"
#include "constants/ProjectFileKeys.h"
#include "device_data_object/controller/StringDataObjectController.h"
#include "global/SynopticItemsInformations.h"
#include "interface/IPv4.h"
#include "interface/MacAddress.h"
#include "synoptic_items/controller/ItemServices.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QMutexLocker>

#include <exception>
#include <mutex>

void CCommDeviceSynopticItemController::RegisterMetaTypes()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       RegisterDataObjectMetaTypes();
                       ControlInterface::RegisterMetaTypes();
                       qRegisterMetaType<DIAG_UID>("DIAG_UID");
                       qRegisterMetaType<SYNOPTIC_ITEM_UID>("SYNOPTIC_ITEM_UID");
                       qRegisterMetaType<CDiagRecordModel::DIAG_TYPE>("CDiagRecordModel::DIAG_TYPE");
                       qRegisterMetaType<CDiagRecordModel::DIAG_CRITICAL_LEVEL>(
                           "CDiagRecordModel::DIAG_CRITICAL_LEVEL");
                       qRegisterMetaType<SYNOPTIC_ITEM_TEST_STATUS>("SYNOPTIC_ITEM_TEST_STATUS");
                   });
}

CCommDeviceSynopticItemController::CCommDeviceSynopticItemController(QSharedPointer<CCommDeviceSynopticItemModel> model)
    : CDeviceSynopticItemController(model), _Model(model)
{
    RegisterMetaTypes();
    _Actions_List.clear();
}

CCommDeviceSynopticItemController::~CCommDeviceSynopticItemController()
{
    DetachCommunicationDriver(true);
}

CCommDeviceSynopticItemModel* CCommDeviceSynopticItemController::CommModel() const
{
    if (_Model.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Model != NULL");
        return nullptr;
    }
    return _Model.data();
}

QSharedPointer<CCommDeviceSynopticItemIdentityController>
CCommDeviceSynopticItemController::GetCommDeviceIdentityController() const
{
    return GetIdentityController().objectCast<CCommDeviceSynopticItemIdentityController>();
}

SYNOPTIC_ITEM_TYPE CCommDeviceSynopticItemController::DefineSynopticItemType()
{
    return SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM;
}

QSharedPointer<CSynopticItemIdentityController> CCommDeviceSynopticItemController::CreateIdentityController()
{
    try
    {
        auto model = QSharedPointer<CCommDeviceSynopticItemIdentityModel>::create();
        auto controller = QSharedPointer<CCommDeviceSynopticItemIdentityController>::create(model);
        return controller;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return QSharedPointer<CSynopticItemIdentityController>();
    }
}

void CCommDeviceSynopticItemController::Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product,
                                                   SYNOPTIC_ITEM_CATEGORY category)
{
    InitializeDevice(uid, category);
    const auto identity = GetCommDeviceIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "comm_device_identity_controller != NULL");
        return;
    }
    identity->SetProduct(product);
    identity->SetProductName(CSynopticItemsInformations::GetInstance()->GetTextByItemProduct(
        product, static_cast<ItemsInformations::DEVICE_IDENTIFIERS_KEYS>(0)));
    ConnectSignals();
    UpdateSynopticItemStatus();
    InitializeObjectData();
    SetCustomName(identity->GetProductName());
}

void CCommDeviceSynopticItemController::ConnectSignals()
{
    connect(this, &CCommDeviceSynopticItemController::SynopticItemStatusChanged, this,
            &CCommDeviceSynopticItemController::RefreshEventTimeData);
    // Queued: the transitions run on the item's thread whatever thread changed the state.
    connect(this, &CCommDeviceSynopticItemController::DeviceStatusChanged, this,
            &CCommDeviceSynopticItemController::ManageDeviceStatusChanged, Qt::QueuedConnection);
    connect(this, &CCommDeviceSynopticItemController::DeviceComplianceStatusChanged, this,
            &CCommDeviceSynopticItemController::ManageDeviceComplianceStatusChanged, Qt::QueuedConnection);
    connect(this, &CCommDeviceSynopticItemController::AnalyzeKivonControlStatusChanged, this,
            &CCommDeviceSynopticItemController::ManageAnalyzeKivonControlStatusChanged, Qt::QueuedConnection);
    connect(&_Diagnostics_Controller, &CDiagnosticsController::DiagnosticChanged, this,
            &CCommDeviceSynopticItemController::ManageDiagnosticChanged);
    connect(&_Diagnostics_Controller, &CDiagnosticsController::AllDiagnosticsAsOldChanged, this,
            [this] { ManageAllDiagnosticsAsOldChanged(); });
    connect(&_Diagnostics_Controller, &CDiagnosticsController::DiagnosticsAwakeStatusChanged, this,
            &CCommDeviceSynopticItemController::ManageDiagnosticsAwakeStatusChanged);
    connect(this, &CCommDeviceSynopticItemController::UpdateData, this,
            [this](OBJECT_TYPE_ID type_id, OBJECT_BLOCK_ID block_id) { ResetOscPathList(type_id, block_id); });
    connect(this, &CCommDeviceSynopticItemController::OscExportRealtimeValuesChanged, this,
            [](SYNOPTIC_ITEM_UID uid)
            {
                if (COscRealtimeExportInterface* osc = ItemServices::GetOscRealtimeExport())
                    osc->ManageExportRealtimeValuesChanged(uid);
                else
                    QLOG_INFO() << "No OSC controller to tell that item" << uid << "changed its real-time export";
            });
    connect(this, &CCommDeviceSynopticItemController::UpdateData, this,
            &CCommDeviceSynopticItemController::ManageUpdateItemDataForCloud);
    connect(this, &CCommDeviceSynopticItemController::UpdateRealMuteValue, this,
            &CCommDeviceSynopticItemController::ManageUpdateMuteItemDataForCloud);
    connect(&_Diagnostics_Controller, &CDiagnosticsController::DiagnosticChanged, this,
            &CCommDeviceSynopticItemController::ManageDiagnosticChangedForCloud, Qt::DirectConnection);
}

void CCommDeviceSynopticItemController::SetHwAudioConfigurationTable(const HW_CONFIGURATION& configuration)
{
    _Hw_Audio_Configuration = configuration;
}

void CCommDeviceSynopticItemController::SetKivonCommandMinVersion(const KIVON_COMMAND_MIN_VERSION& version)
{
    _Kivon_Command_Min_Version.firmware_upgrade_min_version = version.firmware_upgrade_min_version;
    _Kivon_Command_Min_Version.second_min_version = version.second_min_version;
}

void CCommDeviceSynopticItemController::SetDataBaseTable(const ConfigurationRecord* table, unsigned long count)
{
    _General_DataObject_List_Controller.SetDataBaseTable(table, count);
}

COMM_DEVICE_SYNOPTIC_ITEM_TYPE CCommDeviceSynopticItemController::GetCommDeviceType() const
{
    if (_Hw_Audio_Configuration.comm_device_type == UNDEF_COMM_DEVICE_SYNOPTIC_ITEM_TYPE)
        CASSERT_REPORT(__FILE__, __LINE__,
                       "_Hw_Audio_Configuration.comm_device_type != "
                       "COMM_DEVICE_SYNOPTIC_ITEM_TYPE::UNDEF_COMM_DEVICE_SYNOPTIC_ITEM_TYPE");
    return _Hw_Audio_Configuration.comm_device_type;
}

bool CCommDeviceSynopticItemController::IsDeviceControl() const
{
    const COMM_DEVICE_SYNOPTIC_ITEM_TYPE type = GetCommDeviceType();
    return type == KIVON_CONTROL || type == DANTE_CONTROL || type == Y4LOR_CONTROL;
}

bool CCommDeviceSynopticItemController::IsKivonUsbDevice() const
{
    const auto identity = GetCommDeviceIdentityController();
    return !identity.isNull() && identity->GetDeviceInfoType() == DeviceInfoBase::KIVON_USB_DEVICE;
}

// ---- binding

boost::shared_ptr<DeviceInfoBase> CCommDeviceSynopticItemController::GetDeviceInfoInterface() const
{
    QMutexLocker lock(&_Device_Info_Mutex);
    return _Device_Info_Interface;
}

unsigned long CCommDeviceSynopticItemController::GetCommunicationUID() const
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    return endpoint ? endpoint->GetCommunicationUid() : UNDEFINED_COMMUNICATION_UID;
}

bool CCommDeviceSynopticItemController::BindEndpoint(const boost::shared_ptr<DeviceInfoBase>& device,
                                                     bool detach_previous, bool remove_previous)
{
    const SYNOPTIC_ITEM_UID owner = device->GetSynopticItemUid();
    if (owner != UNDEFINED_SYNOPTIC_ITEM_UID && owner != GetUID())
    {
        QLOG_WARN() << "Endpoint" << device->GetCommunicationUid() << "belongs to item" << owner
                    << ": binding it to item" << GetUID() << "refused";
        return false;
    }
    if (detach_previous)
    {
        // The endpoint being bound again must not leave the registry on the way.
        if (GetDeviceInfoInterface() != device)
            DetachCommunicationDriver(remove_previous);
    }
    {
        QMutexLocker lock(&_Device_Info_Mutex);
        _Device_Info_Interface = device;
    }
    if (device->GetSynopticItemUid() != UNDEFINED_SYNOPTIC_ITEM_UID)
        device->DetachSynopticItemUid();
    device->AttachSynopticItemUid(GetUID());
    return true;
}

QSharedPointer<CCommDeviceSynopticItemIdentityController>
CCommDeviceSynopticItemController::CheckBinding(const boost::shared_ptr<DeviceInfoBase>& device, bool type_accepted,
                                                const char* type_text)
{
    if (!device)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "device != NULL");
        return QSharedPointer<CCommDeviceSynopticItemIdentityController>();
    }
    if (!type_accepted)
    {
        CASSERT_REPORT(__FILE__, __LINE__, type_text);
        return QSharedPointer<CCommDeviceSynopticItemIdentityController>();
    }
    const auto identity = GetCommDeviceIdentityController();
    if (identity.isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "comm_device_identity_controller != NULL");
    return identity;
}

void CCommDeviceSynopticItemController::SetKivonDeviceInfo(boost::shared_ptr<DeviceInfoBase> device,
                                                           unsigned long control_uid)
{
    const auto identity = CheckBinding(device, device && device->GetType() == DeviceInfoBase::TYPE::KIVON_SERIAL_DEVICE,
                                       "device->GetType() == DeviceInfoBase::TYPE::KIVON_SERIAL_DEVICE");
    if (identity.isNull() || !BindEndpoint(device, true, true))
        return;
    identity->SetDeviceInfoType(device->GetType());
    if (const auto serial = boost::dynamic_pointer_cast<DeviceInfoKivonSerialDevice>(device))
    {
        const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor = serial->GetDescriptor();
        identity->SetSubNetId(descriptor.address.subnet_id);
        identity->SetSlaveId(descriptor.address.slave_id);
    }
    identity->SetControlUID(control_uid);
}

void CCommDeviceSynopticItemController::SetDanteDeviceInfo(boost::shared_ptr<DeviceInfoBase> device,
                                                           unsigned long product_revision, unsigned long control_uid,
                                                           unsigned long subnet_id, unsigned long slave_id)
{
    const auto identity = CheckBinding(device, device && device->GetType() == DeviceInfoBase::TYPE::KIVON_DANTE_DEVICE,
                                       "device->GetType() == DeviceInfoBase::TYPE::KIVON_DANTE_DEVICE");
    if (identity.isNull() || !BindEndpoint(device, true, true))
        return;
    identity->SetDeviceInfoType(device->GetType());
    SetProductRevision(product_revision);
    identity->SetControlUID(control_uid);
    if (const auto dante = boost::dynamic_pointer_cast<DeviceInfoKivonDanteDevice>(device))
    {
        const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor = dante->GetDescriptor();
        identity->SetIpAddress(IPv4::GetInstance()->To_QString(&descriptor.address.ip));
    }
    identity->SetSubNetId(subnet_id);
    identity->SetSlaveId(slave_id);
}

void CCommDeviceSynopticItemController::SetKivonUsbDeviceInfo(boost::shared_ptr<DeviceInfoBase> device)
{
    const auto identity = CheckBinding(device, device && device->GetType() == DeviceInfoBase::TYPE::KIVON_USB_DEVICE,
                                       "device->GetType() == DeviceInfoBase::TYPE::KIVON_USB_DEVICE");
    if (identity.isNull() || !BindEndpoint(device, true, true))
        return;
    identity->SetDeviceInfoType(device->GetType());
    if (const auto usb = boost::dynamic_pointer_cast<DeviceInfoKivonUsbDevice>(device))
        identity->SetUsbSerialNumber(QString::fromStdString(usb->GetUsbSerialNumber()));
}

void CCommDeviceSynopticItemController::SetKivonControlDeviceInfo(boost::shared_ptr<DeviceInfoBase> device,
                                                                  bool detach_first)
{
    const auto identity = CheckBinding(device,
                                       device && (device->GetType() == DeviceInfoBase::TYPE::KIVON_USB_CONTROL ||
                                                  device->GetType() == DeviceInfoBase::TYPE::KIVON_ETH_CONTROL),
                                       "device->GetType() == DeviceInfoBase::TYPE::KIVON_USB_CONTROL || "
                                       "device->GetType() == DeviceInfoBase::TYPE::KIVON_ETH_CONTROL");
    if (identity.isNull() || !BindEndpoint(device, detach_first, true))
        return;
    identity->SetDeviceInfoType(device->GetType());
    IP_v4 ip{};
    MAC_ADDRESS mac{};
    if (const auto eth = boost::dynamic_pointer_cast<DeviceInfoKivonEthControl>(device))
    {
        ip = eth->GetDescriptor().ip;
        mac = eth->GetDescriptor().mac;
    }
    else if (const auto usb = boost::dynamic_pointer_cast<DeviceInfoKivonUsbControl>(device))
    {
        ip = usb->GetDescriptor().ip;
        mac = usb->GetDescriptor().mac;
    }
    identity->SetIpAddress(IPv4::GetInstance()->To_QString(&ip));
    identity->SetMacAddress(MacAddress::GetInstance()->To_QString(&mac));
}

void CCommDeviceSynopticItemController::SetDanteControlDeviceInfo(boost::shared_ptr<DeviceInfoBase> device,
                                                                  bool detach_first)
{
    const auto identity = CheckBinding(device, true, "");
    if (identity.isNull() || !BindEndpoint(device, detach_first, true))
        return;
    identity->SetDeviceInfoType(device->GetType());
}

bool CCommDeviceSynopticItemController::DetachCommunicationDriver(bool remove)
{
    if (CCommDeviceSynopticItemModel* model = CommModel())
    {
        model->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_DISCONNECTED);
        model->SetDeviceConnected(false);
    }
    UpdateSynopticItemStatus();
    SetIotSessionId(IotConstValues::IOT_INVALID_SESSION_ID);

    boost::shared_ptr<DeviceInfoBase> released;
    {
        QMutexLocker lock(&_Device_Info_Mutex);
        released.swap(_Device_Info_Interface);
    }
    // Only an endpoint that this item holds is detached or removed.
    if (!released || released->GetSynopticItemUid() != GetUID() ||
        released->GetSynopticItemUid() == UNDEFINED_SYNOPTIC_ITEM_UID)
        return false;
    if (remove)
    {
        released->Remove();
        return true;
    }
    released->DetachSynopticItemUid();
    return false;
}

// ---- custom name

void CCommDeviceSynopticItemController::SetCustomName(const QString& name)
{
    const int block_id = GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return;
    }
    const auto object = GetDataObject<CDataObjectController>(NAME_OBJ_TYPE_ID, block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj != NULL");
        return;
    }
    object->SetObjectString(name);
    emit UpdateData(NAME_OBJ_TYPE_ID, block_id);
}

QString CCommDeviceSynopticItemController::GetCustomName() const
{
    const int block_id = GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "block_id != INVALID_BLOCK_ID");
        return QString();
    }
    const auto object = GetDataObject<CDataObjectController>(NAME_OBJ_TYPE_ID, block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj != NULL");
        return QString();
    }
    return object->GetObjectString();
}

int CCommDeviceSynopticItemController::GetCustomNameMaxLength() const
{
    const int block_id = GetBlockID(ObjectBlockType::NAME_BLOCK_TYPE_ID);
    const auto object = GetDataObject<CStringDataObjectController>(NAME_OBJ_TYPE_ID, block_id);
    if (object.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "obj != NULL");
        return 0;
    }
    return object->GetMaxChar();
}

void CCommDeviceSynopticItemController::InitializeCustomName(const QString& name, int counter)
{
    const auto identity = GetCommDeviceIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "comm_device_identity_controller != NULL");
        return;
    }
    if (!name.isEmpty())
    {
        SetCustomName(name);
    }
    else
    {
        const QString product_name = identity->GetProductName();
        QString text;
        if (CSynopticItemsInformations::GetInstance()->IsProductDanteDevice(identity->GetProduct()))
            text = QStringLiteral("%1-%2").arg(product_name).arg(counter).replace(QLatin1Char(' '), QLatin1Char('-'));
        else
            text = QStringLiteral("%1 [%2]").arg(product_name).arg(counter);
        SetCustomName(text.toUpper());
    }
    identity->SetDeviceUserCounter(counter);
}

void CCommDeviceSynopticItemController::ManageSetCustomName(const QString& name, INTERACTION_TYPE, bool)
{
    SetCustomName(name);
}

QString CCommDeviceSynopticItemController::StringAt(OBJECT_TYPE_ID type_id,
                                                    ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    const int block_id = GetBlockID(block_type);
    if (block_id == INVALID_BLOCK_ID)
        return QString();
    return _General_DataObject_List_Controller.GetString(type_id, block_id);
}

QString CCommDeviceSynopticItemController::GetMcuUidValue() const
{
    return StringAt(MCU_UID_OBJ_TYPE_ID, ObjectBlockType::MCU_UID_BLOCK_TYPE_ID);
}

bool CCommDeviceSynopticItemController::SetMcuUidValue(const QString& value)
{
    const int block_id = GetBlockID(ObjectBlockType::MCU_UID_BLOCK_TYPE_ID);
    if (block_id == INVALID_BLOCK_ID)
        return false;
    return _General_DataObject_List_Controller.SetString(MCU_UID_OBJ_TYPE_ID, block_id, value);
}

// ---- project file

void CCommDeviceSynopticItemController::SaveData(QJsonObject& json, bool full)
{
    if (full)
    {
        json.insert(NAME_KEY, GetCustomName());
        if (const auto identity = GetCommDeviceIdentityController())
            identity->SaveData(json);
        else
            CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
    }
    CSynopticItemController::SaveData(json, full);
}

void CCommDeviceSynopticItemController::ReadData(QJsonObject& json)
{
    if (json.contains(NAME_KEY))
        SetCustomName(json.value(NAME_KEY).toString());
    if (const auto identity = GetCommDeviceIdentityController())
        identity->ReadData(json);
    else
        CASSERT_REPORT(__FILE__, __LINE__, "identity != NULL");
    CSynopticItemController::ReadData(json);
}

// ---- on-line actions

void CCommDeviceSynopticItemController::ManageDeviceSetGetParameters()
{
    if (FindAction(SET_PARAMETERS_ACTION))
    {
        QLOG_INFO() << "Set parameters on device " << GetUID() << GetCustomName();
        SetParametersToDevice();
    }
    if (FindAction(GET_PARAMETERS_ACTION))
    {
        QLOG_INFO() << "Get parameters from device " << GetUID() << GetCustomName();
        GetParametersFromDevice();
    }
    LogExtraData();
    ClearActions();
}

void CCommDeviceSynopticItemController::SetParametersToDevice() {}

void CCommDeviceSynopticItemController::GetParametersFromDevice() {}

void CCommDeviceSynopticItemController::ServiceParametersToDevice() {}

void CCommDeviceSynopticItemController::SetGetParametersEnded()
{
    const auto identity = GetCommDeviceIdentityController();
    if (identity.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "GetCommDeviceIdentityController() != NULL");
        return;
    }
    const unsigned long control_uid = identity->GetControlUID();
    if (control_uid == ULONG_MAX)
        return;
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    if (registry == nullptr)
    {
        QLOG_INFO() << "No item registry to find control unit" << control_uid << "of item" << GetUID();
        return;
    }
    const QSharedPointer<CCommDeviceSynopticItemController> control =
        registry->GetSynopticItemControlControllerByControlUID(control_uid);
    if (control.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "control != NULL");
        return;
    }
    const auto control_identity = control->GetCommDeviceIdentityController();
    const SYNOPTIC_ITEM_PRODUCT product =
        control_identity ? control_identity->GetProduct() : static_cast<SYNOPTIC_ITEM_PRODUCT>(-1);
    CSynopticItemsInformations* catalogue = CSynopticItemsInformations::GetInstance();
    if (!catalogue->IsProductDanteControl(product) && !catalogue->IsProductKivonControl(product))
        return;
    if (auto* ended = dynamic_cast<CControlDeviceParametersEndedInterface*>(control.data()))
        ended->ManageSetGetDeviceParametersEnded();
}

void CCommDeviceSynopticItemController::GetUnderConnectionDeviceList(
    QList<QSharedPointer<CCommDeviceSynopticItemController>>&, bool)
{
}

void CCommDeviceSynopticItemController::SendSystemResetCommand()
{
    CASSERT_FALSE(); // families that reset their devices override it
}

bool CCommDeviceSynopticItemController::HasStandbyOn()
{
    return false;
}

bool CCommDeviceSynopticItemController::GetCoupledStatus()
{
    return false;
}

void CCommDeviceSynopticItemController::ManageGetDeviceLogRecordCommand(int, int, long long) {}

bool CCommDeviceSynopticItemController::SetFirmwareVersionValue(const QString&, int)
{
    emit FirmwareDeviceChanged();
    return true;
}

void CCommDeviceSynopticItemController::ManageAllDiagnosticsAsOldChanged()
{
    emit AllDiagnosticsItemAsOldChanged(GetUID());
}

QString CCommDeviceSynopticItemController::GetObjectHumanName(OBJECT_TYPE_ID, int, unsigned long)
{
    return QString();
}
