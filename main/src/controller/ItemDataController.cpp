#include "main/src/controller/ItemDataController.h"

#include "common/utils/DbgAssert.h"
#include "global/SynopticItemsInformations.h"
#include "utility/JSonHelper.h"

#include "QsLogging/QsLog.h"

#include <exception>

ITEM_DATA_UID CItemDataBaseController::_Next_Uid_Available = 0;

namespace
{
qint64 AsSigned64(uint64_t value)
{
    return static_cast<qint64>(value);
}

// The low 32 bits as a signed number: all bits set reads -1.
int AsLow32(uint64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFFu));
}
}

CItemDataBaseController::CItemDataBaseController(MODEL model) : _Item_Data(std::move(model)) {}

CItemDataBaseController::~CItemDataBaseController() = default;

CItemDataBaseController& CItemDataBaseController::operator=(const CItemDataBaseController& from)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return *this;
    }
    CASSERT_OR(from._Item_Data != NULL)
    {
        return *this;
    }
    *_Item_Data = *from._Item_Data;
    _Pending_Commands.clear();
    return *this;
}

void CItemDataBaseController::TakeModelAndNewUid(MODEL model)
{
    _Item_Data = std::move(model);
    if (_Item_Data.isNull())
    {
        try
        {
            _Item_Data = MODEL::create();
        }
        catch (const std::exception& exception)
        {
            CASSERT_EXCEPTION(exception);
        }
    }
    CASSERT_OR(_Item_Data != NULL)
    {
        // Every accessor checks the model; the node stays an empty shell.
        return;
    }
    _Item_Data->uid = GetNextItemUid();
}

ITEM_DATA_UID CItemDataBaseController::GetNextItemUid()
{
    return ++_Next_Uid_Available;
}

KivonDeviceCommunication& CItemDataBaseController::Communication()
{
    // Only the device nodes send; a control node never reaches this.
    static KivonDeviceCommunication unused;
    CASSERT_FALSE();
    return unused;
}

// ---- virtual operations with the base behaviour

void CItemDataBaseController::SaveToJSon(QJsonObject& json, bool children)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    const CItemDataBaseModel& m = *_Item_Data;
    json.insert("product", static_cast<int>(static_cast<int32_t>(m.product)));
    json.insert("communication_id", AsSigned64(m.communication_uid));
    json.insert("device_info_type", m.device_info_type);
    json.insert("uid", m.synoptic_item_uid);
    json.insert("matched_status", IsMatched(children));
    json.insert("locked_status", m.locked_status);
    json.insert("name", m.name);
    json.insert("port", m.usb_port);
    json.insert("serial_number", m.usb_serial_number);
    json.insert("product_revision", AsSigned64(m.product_revision));
    json.insert("ip_address", m.ip_address);
    json.insert("mac_address", m.mac_address);
    json.insert("control_id", AsLow32(m.control_uid));
    json.insert("Logic_id", m.logic_id);
    json.insert("subnet_id", AsLow32(m.subnet_information));
    json.insert("slave_id", AsLow32(m.slave_information));
}

QString CItemDataBaseController::DumpInformation()
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return QString();
    }
    const CItemDataBaseModel& m = *_Item_Data;
    QString text = QStringLiteral("Product: ") + CSynopticItemsInformations::GetInstance()->GetTextByItemProduct(
                                                     m.product, ItemsInformations::DEVICE_DISPLAY_NAME_KEY);
    text += QStringLiteral(" Uid: ") + QString::number(m.uid);
    text += QStringLiteral(" Name: ") + m.name;
    text += QStringLiteral(" Comm Uid: ") + QString::number(m.communication_uid);
    text += QStringLiteral(" Dev Info Type: ") + QString::number(m.device_info_type);
    text += QStringLiteral(" Synoptic Item Uid: ") + QString::number(m.synoptic_item_uid);
    text += QStringLiteral(" Control Uid: ") + QString::number(m.control_uid);
    text += QStringLiteral(" Logic Id: ") + QString::number(m.logic_id);
    text += QStringLiteral(" MCU Id: ") + m.mcu_id;
    if (IsMatched(true))
        text += QStringLiteral(" Matched Status: Matched Uid: ") + QString::number(m.matched_item_uid);
    else
        text += QStringLiteral(" Matched Status: Unmatched");
    text += m.locked_status ? QStringLiteral(" Locked Status: Locked") : QStringLiteral(" Locked Status: Unlocked");
    text += _Internal_Crc.isEmpty() ? QStringLiteral(" CRC: Empty") : QStringLiteral(" CRC: ") + _Internal_Crc;
    text += QStringLiteral(" Usb Port: ") + m.usb_port;
    text += QStringLiteral(" Usb S.N.: ") + m.usb_serial_number;
    text += QStringLiteral(" Ip Adress: ") + m.ip_address;
    text += QStringLiteral(" Mac Adress: ") + m.mac_address;
    text += QStringLiteral(" Product Rev.: ") + QString::number(m.product_revision);
    return text;
}

void CItemDataBaseController::SetMatchedItemUid(ITEM_DATA_UID uid)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    _Item_Data->matched_item_uid = uid;
}

bool CItemDataBaseController::IsMatched(bool)
{
    return GetMatchedItemUid() != UNDEFINED_ITEM_DATA_UID;
}

void CItemDataBaseController::SetCommunicationUid(unsigned long uid)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    _Item_Data->communication_uid = uid;
}

void CItemDataBaseController::SetConnectedStatus(ITEM_DATA_CONNECTION_STATUS status)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    _Item_Data->connected_status = status;
}

bool CItemDataBaseController::IsMatchingInProgress(bool)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return false;
    }
    return _Item_Data->matching_in_progress;
}

QString CItemDataBaseController::CalculateOwnCrc()
{
    QJsonObject json;
    SaveToJSon(json, false);
    CJSonHelper helper;
    return helper.CalculateMD5JSon(json);
}

bool CItemDataBaseController::GetDataChangedStatus(bool)
{
    return CalculateOwnCrc() != _Internal_Crc;
}

void CItemDataBaseController::RefreshChildsMatch(QSharedPointer<CItemDataBaseController>) {}

bool CItemDataBaseController::RefreshChildsConnection(QSharedPointer<CItemDataBaseController>, bool)
{
    return false;
}

void CItemDataBaseController::SetMatchingInProgress(bool value, bool)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    _Item_Data->matching_in_progress = value;
}

ITEM_DATA_CONNECTION_STATUS CItemDataBaseController::GetConnectedStatus(bool)
{
    CASSERT_OR(_Item_Data != NULL)
    {
        return ITEM_DATA_CONNECTION_UNDEF;
    }
    return _Item_Data->connected_status;
}

void CItemDataBaseController::CopyData(MODEL data)
{
    CASSERT_OR(data != NULL)
    {
        return;
    }
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    *data = *_Item_Data;
}

bool CItemDataBaseController::IsCommandPending()
{
    return !_Pending_Commands.isEmpty();
}

bool CItemDataBaseController::ManageResponseChanged(ResponseInterface::RESPONSE, unsigned long)
{
    return false;
}

void CItemDataBaseController::GetParametersFromDevices()
{
    _Requested_Blocks.clear();
}

int CItemDataBaseController::AbandonPendingCommands()
{
    const int count = _Pending_Commands.size();
    for (const auto& pending : _Pending_Commands)
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"),
                       QString::fromLatin1(pending.second) + QStringLiteral(" (no reply)"));
    _Pending_Commands.clear();
    return count;
}

void CItemDataBaseController::LogCmdActivity(const QString& level, const QString& operation, const QString& what)
{
    QLOG_INFO_AS("ItemDataController") << qPrintable(level + QLatin1Char(' ') + operation + QLatin1Char(' ') + what);
}

// ---- accessors

#define ITEM_DATA_GET(default_value)                                                                                   \
    CASSERT_OR(_Item_Data != NULL)                                                                                     \
    {                                                                                                                  \
        return default_value;                                                                                          \
    }
#define ITEM_DATA_SET()                                                                                                \
    CASSERT_OR(_Item_Data != NULL)                                                                                     \
    {                                                                                                                  \
        return;                                                                                                        \
    }

ITEM_DATA_UID CItemDataBaseController::GetUid() const
{
    ITEM_DATA_GET(UNDEFINED_ITEM_DATA_UID)
    return _Item_Data->uid;
}
void CItemDataBaseController::SetUid(ITEM_DATA_UID uid)
{
    ITEM_DATA_SET()
    _Item_Data->uid = uid;
}
ITEM_DATA_UID CItemDataBaseController::GetMatchedItemUid() const
{
    ITEM_DATA_GET(UNDEFINED_ITEM_DATA_UID)
    return _Item_Data->matched_item_uid;
}
QString CItemDataBaseController::GetName() const
{
    ITEM_DATA_GET(QString())
    return _Item_Data->name;
}
void CItemDataBaseController::SetName(QString name)
{
    ITEM_DATA_SET()
    _Item_Data->name = std::move(name);
}
SYNOPTIC_ITEM_PRODUCT CItemDataBaseController::GetProduct() const
{
    ITEM_DATA_GET(UNDEF_PRODUCT)
    return _Item_Data->product;
}
void CItemDataBaseController::SetProduct(SYNOPTIC_ITEM_PRODUCT product)
{
    ITEM_DATA_SET()
    _Item_Data->product = product;
}
int CItemDataBaseController::GetDeviInfoType() const
{
    ITEM_DATA_GET(7)
    return _Item_Data->device_info_type;
}
void CItemDataBaseController::SetDeviInfoType(int type)
{
    ITEM_DATA_SET()
    _Item_Data->device_info_type = type;
}
unsigned long CItemDataBaseController::GetCommunicationUid() const
{
    ITEM_DATA_GET(~0ul)
    return _Item_Data->communication_uid;
}
int CItemDataBaseController::GetSynopticItemUid() const
{
    ITEM_DATA_GET(-1)
    return _Item_Data->synoptic_item_uid;
}
void CItemDataBaseController::SetSynopticItemUid(int uid)
{
    ITEM_DATA_SET()
    _Item_Data->synoptic_item_uid = uid;
}
bool CItemDataBaseController::GetLockedStatus() const
{
    ITEM_DATA_GET(false)
    return _Item_Data->locked_status;
}
void CItemDataBaseController::SetLockedStatus(bool locked)
{
    ITEM_DATA_SET()
    _Item_Data->locked_status = locked;
}
bool CItemDataBaseController::GetCollapsedStatus() const
{
    ITEM_DATA_GET(false)
    return _Item_Data->collapsed_status;
}
void CItemDataBaseController::SetCollapsedStatus(bool collapsed)
{
    ITEM_DATA_SET()
    _Item_Data->collapsed_status = collapsed;
}
unsigned long CItemDataBaseController::GetProductRevision() const
{
    ITEM_DATA_GET(0)
    return _Item_Data->product_revision;
}
void CItemDataBaseController::SetProductRevision(unsigned long revision)
{
    ITEM_DATA_SET()
    _Item_Data->product_revision = revision;
}
QString CItemDataBaseController::GetIpAddress() const
{
    ITEM_DATA_GET(QString())
    return _Item_Data->ip_address;
}
void CItemDataBaseController::SetIpAddress(const QString& address)
{
    ITEM_DATA_SET()
    _Item_Data->ip_address = address;
}
QString CItemDataBaseController::GetMacAdress() const
{
    ITEM_DATA_GET(QString())
    return _Item_Data->mac_address;
}
void CItemDataBaseController::SetMacAdress(const QString& address)
{
    ITEM_DATA_SET()
    _Item_Data->mac_address = address;
}
unsigned long CItemDataBaseController::GetControlUid() const
{
    ITEM_DATA_GET(~0ul)
    return _Item_Data->control_uid;
}
void CItemDataBaseController::SetControlUid(unsigned long control_uid)
{
    ITEM_DATA_SET()
    _Item_Data->control_uid = control_uid;
}
QString CItemDataBaseController::GetUSBPort() const
{
    ITEM_DATA_GET(QString())
    return _Item_Data->usb_port;
}
void CItemDataBaseController::SetUSBPort(const QString& port)
{
    ITEM_DATA_SET()
    _Item_Data->usb_port = port;
}
QString CItemDataBaseController::GetUSBSerialNumber() const
{
    ITEM_DATA_GET(QString())
    return _Item_Data->usb_serial_number;
}
void CItemDataBaseController::SetUSBSerialNumber(const QString& serial_number)
{
    ITEM_DATA_SET()
    _Item_Data->usb_serial_number = serial_number;
}
int CItemDataBaseController::GetLogicId() const
{
    ITEM_DATA_GET(0)
    return _Item_Data->logic_id;
}
void CItemDataBaseController::SetLogicId(const int& logic_id)
{
    ITEM_DATA_SET()
    _Item_Data->logic_id = logic_id;
}
QString CItemDataBaseController::GetMCUId() const
{
    ITEM_DATA_GET(QString())
    return _Item_Data->mcu_id;
}
void CItemDataBaseController::SetMCUId(const QString& mcu_id)
{
    ITEM_DATA_SET()
    _Item_Data->mcu_id = mcu_id;
}
void CItemDataBaseController::ResetAdvancedMatching()
{
    ITEM_DATA_SET()
    _Item_Data->ResetAdvancedMatching();
}
QList<CNfcItemDataModel>& CItemDataBaseController::GetNfcUidValues()
{
    static QList<CNfcItemDataModel> none;
    ITEM_DATA_GET(none)
    return _Item_Data->nfc_uids;
}
QString CItemDataBaseController::GetNfcUidValue(int block_id) const
{
    CASSERT_OR(block_id != INVALID_BLOCK_ID)
    {
        return QString();
    }
    ITEM_DATA_GET(QString())
    for (const CNfcItemDataModel& record : _Item_Data->nfc_uids)
    {
        if (record.GetBlockId() == block_id)
            return record.GetUid();
    }
    return QString();
}
void CItemDataBaseController::SetNfcUidValue(const QString& uid, int block_id)
{
    CASSERT_OR(block_id != INVALID_BLOCK_ID)
    {
        return;
    }
    ITEM_DATA_SET()
    _Item_Data->nfc_uids.append(CNfcItemDataModel(block_id, uid));
}
QList<CInfraredItemDataModel>& CItemDataBaseController::GetIRUidValues()
{
    static QList<CInfraredItemDataModel> none;
    ITEM_DATA_GET(none)
    return _Item_Data->ir_uids;
}
QString CItemDataBaseController::GetIRUidValue(int block_id) const
{
    CASSERT_OR(block_id != INVALID_BLOCK_ID)
    {
        return QString();
    }
    ITEM_DATA_GET(QString())
    for (const CInfraredItemDataModel& record : _Item_Data->ir_uids)
    {
        if (record.GetBlockId() == block_id)
            return record.GetUid();
    }
    return QString();
}
void CItemDataBaseController::SetIRUidValue(const QString& uid, int block_id)
{
    CASSERT_OR(block_id != INVALID_BLOCK_ID)
    {
        return;
    }
    ITEM_DATA_SET()
    _Item_Data->ir_uids.append(CInfraredItemDataModel(block_id, uid));
}
unsigned long CItemDataBaseController::GetSubnetInformation() const
{
    ITEM_DATA_GET(UNDEFINED_CONTROL_ROUTING_ID)
    return _Item_Data->subnet_information;
}
void CItemDataBaseController::SetSubnetInformation(unsigned long subnet_id)
{
    ITEM_DATA_SET()
    _Item_Data->subnet_information = subnet_id;
}
unsigned long CItemDataBaseController::GetSlaveInformation() const
{
    ITEM_DATA_GET(UNDEFINED_CONTROL_ROUTING_ID)
    return _Item_Data->slave_information;
}
void CItemDataBaseController::SetSlaveInformation(unsigned long slave_id)
{
    ITEM_DATA_SET()
    _Item_Data->slave_information = slave_id;
}
bool CItemDataBaseController::GetFlashLedStatus() const
{
    ITEM_DATA_GET(false)
    return _Item_Data->flash_led_status;
}
void CItemDataBaseController::SetFlashLedStatus(bool on)
{
    ITEM_DATA_SET()
    _Item_Data->flash_led_status = on;
}
bool CItemDataBaseController::GetIdentifyStatus() const
{
    ITEM_DATA_GET(false)
    return _Item_Data->identify_status;
}
void CItemDataBaseController::SetIdentifyStatus(bool on)
{
    ITEM_DATA_SET()
    _Item_Data->identify_status = on;
}
int CItemDataBaseController::GetSystemLockStatus() const
{
    ITEM_DATA_GET(0)
    return _Item_Data->system_lock_status;
}
int CItemDataBaseController::GetSystemLockConfiguration() const
{
    ITEM_DATA_GET(0)
    return _Item_Data->system_lock_configuration;
}
void CItemDataBaseController::SetSystemLockConfiguration(int status, int configuration)
{
    ITEM_DATA_SET()
    _Item_Data->system_lock_status = status;
    _Item_Data->system_lock_configuration = configuration;
}
int CItemDataBaseController::GetStandbyStatus() const
{
    ITEM_DATA_GET(0)
    return _Item_Data->standby_status;
}
void CItemDataBaseController::SetStandbyStatus(int status)
{
    ITEM_DATA_SET()
    _Item_Data->standby_status = status;
}
void CItemDataBaseController::GetFirmwareVer(QString& name, QString& version, int& block_id) const
{
    ITEM_DATA_SET()
    name = _Item_Data->firmware_name;
    version = _Item_Data->firmware_version;
    block_id = _Item_Data->firmware_block_id;
}
void CItemDataBaseController::SetFirmwareVer(const QString& name, const QString& version, int block_id)
{
    ITEM_DATA_SET()
    _Item_Data->firmware_name = name;
    _Item_Data->firmware_version = version;
    _Item_Data->firmware_block_id = block_id;
}
bool CItemDataBaseController::GetCoupledStatus() const
{
    ITEM_DATA_GET(false)
    return _Item_Data->coupled_status;
}
void CItemDataBaseController::SetCoupledStatus(const bool& coupled)
{
    ITEM_DATA_SET()
    _Item_Data->coupled_status = coupled;
}
int CItemDataBaseController::GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const
{
    return _Requested_Blocks.value(static_cast<int>(block_type), -1);
}
void CItemDataBaseController::SetInternalCrc(const QString& crc)
{
    CASSERT_OR(!crc.isEmpty())
    {
        return;
    }
    _Internal_Crc = crc;
}

// ---- the two device nodes

CItemDataKivonDeviceController::CItemDataKivonDeviceController(MODEL model) : CItemDataBaseController(MODEL())
{
    TakeModelAndNewUid(std::move(model));
}

CItemDataKivonDeviceController& CItemDataKivonDeviceController::operator=(const CItemDataKivonDeviceController& from)
{
    CItemDataBaseController::operator=(from);
    return *this;
}

CItemDataUSBDeviceController::CItemDataUSBDeviceController(MODEL model) : CItemDataBaseController(MODEL())
{
    TakeModelAndNewUid(std::move(model));
}

CItemDataUSBDeviceController& CItemDataUSBDeviceController::operator=(const CItemDataUSBDeviceController& from)
{
    CItemDataBaseController::operator=(from);
    return *this;
}
