// The identification exchanges of the device nodes: what a detected device node asks its device,
// and how each answer fills the node. Answers are device data: what does not fit is logged and
// skipped, never reported as a failed precondition.
#include "main/src/controller/ItemDataController.h"

#include "common/utils/DbgAssert.h"
#include "global/SynopticItemsInformations.h"
#include "kivon/KivonDeviceCommandIds.h"
#include "kivon/KivonLogText.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"

#include <cstring>

namespace
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;

constexpr BT Block(int block_type)
{
    return static_cast<BT>(block_type);
}

constexpr int NAME_BLOCK = 0;
constexpr int FIRMWARE_BLOCK = 1;
constexpr int FLASH_LED_BLOCK = 90;
constexpr int IDENTIFY_BLOCK = 91;
constexpr int SETUP_QUEUE_BLOCK = 99;
constexpr int DEVICE_UID_BLOCK = 108;
constexpr int LOGIC_ID_BLOCK = 110;
constexpr int SUBNET_SWITCH_BLOCK = 136;
constexpr int SLAVE_SWITCH_BLOCK = 137;
constexpr int SYSTEM_LOCK_BLOCK = 140;
constexpr int STANDBY_BLOCK = 142;
constexpr int COUPLING_BLOCK = 180;
constexpr int NFC_BLOCKS[] = {96, 97, 98};
constexpr int IR_BLOCKS[] = {176, 177, 178, 179};
constexpr unsigned long QUEUE_BYTES = 128;

int BlockOf(const CItemDataBaseController::PROTOTYPE& item, int block_type)
{
    return item.isNull() ? -1 : item->GetBlockID(Block(block_type));
}

int CommandBlockOf(const CItemDataBaseController::PROTOTYPE& item, int block_type)
{
    return item.isNull() ? -1 : item->GetBlockIDCommandSupport(Block(block_type));
}

// A reply that fits no exchange of the node: logged with what the device sent.
void LogUnexpected(const char* what, unsigned long uid, int value)
{
    KIVON_LOG(QsLogging::LevelWarn, "Identification reply skipped: %s (endpoint %lu, value %d)", what, uid, value);
}
}

// ---- the prototype cache

CItemBlockIdCache& CItemBlockIdCache::GetInstance()
{
    static CItemBlockIdCache cache;
    return cache;
}

void CItemBlockIdCache::SetRegistry(CSynopticItemsController* registry)
{
    QMutexLocker locker(&_Mutex);
    _Registry = registry;
}

void CItemBlockIdCache::Clear()
{
    QMap<SYNOPTIC_ITEM_PRODUCT, QSharedPointer<CCommDeviceSynopticItemController>> released;
    {
        QMutexLocker locker(&_Mutex);
        released.swap(_Prototypes);
    }
}

int CItemBlockIdCache::BuiltCount() const
{
    QMutexLocker locker(&_Mutex);
    return _Built;
}

QSharedPointer<CCommDeviceSynopticItemController>
CItemBlockIdCache::GetCommunicationObjectForBlockId(const SYNOPTIC_ITEM_PRODUCT& product)
{
    QMutexLocker locker(&_Mutex);
    const auto found = _Prototypes.constFind(product);
    if (found != _Prototypes.constEnd() && !found.value().isNull())
        return found.value();
    CSynopticItemsController* registry = _Registry != nullptr ? _Registry : CSynopticItemsController::GetInstance();
    const auto item = registry->CreateSynopticItem(product, -1);
    ++_Built;
    QSharedPointer<CCommDeviceSynopticItemController> ret_value;
    if (!item.isNull() && item->GetSynopticItemType() >= SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
        ret_value = item.staticCast<CCommDeviceSynopticItemController>();
    if (ret_value.isNull())
        KIVON_LOG(QsLogging::LevelWarn, "No prototype for product %#x: its blocks are unknown",
                  static_cast<unsigned>(product));
    _Prototypes.insert(product, ret_value);
    return ret_value;
}

// ---- requests

CItemDataBaseController::PROTOTYPE CItemDataBaseController::Prototype() const
{
    return CItemBlockIdCache::GetInstance().GetCommunicationObjectForBlockId(GetProduct());
}

void CItemDataBaseController::AddPending(UID_COMMAND_PACKET packet, const char* what)
{
    _Pending_Commands.append(qMakePair(packet, what));
}

bool CItemDataBaseController::TakePending(UID_COMMAND_PACKET packet)
{
    for (int index = 0; index < _Pending_Commands.size(); ++index)
    {
        if (_Pending_Commands[index].first == packet)
        {
            _Pending_Commands.removeAt(index);
            return true;
        }
    }
    return false;
}

bool CItemDataBaseController::IsOwnResponse(const ResponseInterface::RESPONSE& response) const
{
    return response.header.communication_uid == GetCommunicationUid() && response.header.sender_id == NODE_SENDER_ID;
}

void CItemDataBaseController::GetUIDCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int uid_block = BlockOf(item_tmp, DEVICE_UID_BLOCK);
    const int logic_block = BlockOf(item_tmp, LOGIC_ID_BLOCK);
    if (uid_block != -1 || logic_block != -1)
        ResetAdvancedMatching();
    const unsigned long uid = GetCommunicationUid();
    if (uid_block != -1)
        AddPending(communication.GetDeviceUniqueIDCommand(uid, NODE_SENDER_ID, uid_block), "device uid");
    if (logic_block != -1)
        AddPending(communication.GetLogicIdCommand(uid, NODE_SENDER_ID), "logic id");
}

void CItemDataBaseController::GetNfcParametersFromDevice(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    CASSERT_OR(item_tmp != NULL)
    {
        return;
    }
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    bool any = false;
    for (int type : NFC_BLOCKS)
        any = any || BlockOf(item_tmp, type) != -1;
    if (any)
        _Item_Data->nfc_uids.clear();
    for (int type : NFC_BLOCKS)
    {
        const int block = BlockOf(item_tmp, type);
        if (block == -1)
            continue;
        AddPending(communication.GetNfcUniqueIdCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "nfc");
        _Requested_Blocks.insert(type, block);
    }
}

void CItemDataBaseController::GetIRParametersFromDevice(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    CASSERT_OR(item_tmp != NULL)
    {
        return;
    }
    CASSERT_OR(_Item_Data != NULL)
    {
        return;
    }
    bool any = false;
    for (int type : IR_BLOCKS)
        any = any || BlockOf(item_tmp, type) != -1;
    if (any)
        _Item_Data->ir_uids.clear();
    for (int type : IR_BLOCKS)
    {
        const int block = BlockOf(item_tmp, type);
        if (block == -1)
            continue;
        AddPending(communication.GetIRUniqueIdCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "ir");
        _Requested_Blocks.insert(type, block);
    }
}

void CItemDataBaseController::GetRoutingRotaryCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int subnet_block = BlockOf(item_tmp, SUBNET_SWITCH_BLOCK);
    if (subnet_block != -1)
    {
        SetSubnetInformation(0);
        AddPending(communication.GetSwitchCommand(GetCommunicationUid(), NODE_SENDER_ID, subnet_block),
                   "rotary preset");
    }
    const int slave_block = BlockOf(item_tmp, SLAVE_SWITCH_BLOCK);
    if (slave_block != -1)
    {
        SetSlaveInformation(0);
        AddPending(communication.GetSwitchCommand(GetCommunicationUid(), NODE_SENDER_ID, slave_block), "rotary preset");
    }
}

void CItemDataBaseController::GetFlashLedAndIdentifyCommand(PROTOTYPE& item_tmp,
                                                            KivonDeviceCommunication& communication)
{
    const int flash_block = BlockOf(item_tmp, FLASH_LED_BLOCK);
    if (flash_block != -1)
    {
        SetFlashLedStatus(false);
        AddPending(communication.GetFlashLedCommand(GetCommunicationUid(), NODE_SENDER_ID, flash_block), "flash led");
    }
    const int identify_block = BlockOf(item_tmp, IDENTIFY_BLOCK);
    if (identify_block != -1)
    {
        SetIdentifyStatus(false);
        AddPending(communication.GetIdentifyCommand(GetCommunicationUid(), NODE_SENDER_ID, identify_block), "identify");
    }
}

void CItemDataBaseController::GetSystemLockCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int block = CommandBlockOf(item_tmp, SYSTEM_LOCK_BLOCK);
    if (block == -1)
        return;
    SetSystemLockConfiguration(0, 0);
    AddPending(communication.GetSystemLockCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "system lock");
}

void CItemDataBaseController::GetStandByCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int block = CommandBlockOf(item_tmp, STANDBY_BLOCK);
    if (block == -1)
        return;
    SetStandbyStatus(0);
    AddPending(communication.GetSwitchCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "rotary preset");
}

void CItemDataBaseController::GetCoupledCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int block = BlockOf(item_tmp, COUPLING_BLOCK);
    if (block == -1)
        return;
    SetCoupledStatus(false);
    AddPending(communication.GetSwitchCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "rotary preset");
}

void CItemDataBaseController::GetFwVersionCommand(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int block = BlockOf(item_tmp, FIRMWARE_BLOCK);
    if (block == -1)
        return;
    SetFirmwareVer(QString(), QString(), -1);
    const auto tmp_data_obj = item_tmp->GetDataObject(FIRMWARE_DETAILS_OBJ_TYPE_ID, block);
    CASSERT_OR(tmp_data_obj != nullptr)
    {
        return;
    }
    if (tmp_data_obj->GetObjectDataCmdStatus())
        AddPending(communication.GetVersionCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "Firmware");
}

void CItemDataBaseController::RequestHalvoriSetup(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int block = CommandBlockOf(item_tmp, SETUP_QUEUE_BLOCK);
    if (block == -1)
        return;
    const uint8_t request = 0x01;
    AddPending(communication.SetQueueCommand(GetCommunicationUid(), NODE_SENDER_ID, block, &request, 1), "queue");
}

void CItemDataBaseController::GetHalvoriSetup(PROTOTYPE& item_tmp, KivonDeviceCommunication& communication)
{
    const int block = CommandBlockOf(item_tmp, SETUP_QUEUE_BLOCK);
    if (block == -1)
        return;
    AddPending(communication.GetQueueCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "queue");
}

void CItemDataKivonDeviceController::GetCustomNameCommand(PROTOTYPE& item_tmp)
{
    const int block = CommandBlockOf(item_tmp, NAME_BLOCK);
    if (block == -1)
        return;
    SetName(QString());
    switch (GetDeviInfoType())
    {
    case 3: // a device on a control unit's subnet
        AddPending(_Communication.GetCustomLabelCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "name");
        break;
    case 5: // a Dante device
        AddPending(_Communication.GetCustomNameCommand(GetCommunicationUid(), NODE_SENDER_ID, block), "name");
        break;
    default: CASSERT_FALSE(); break;
    }
}

void CItemDataKivonDeviceController::GetParametersFromDevices()
{
    CItemDataBaseController::GetParametersFromDevices();
    PROTOTYPE item_tmp = Prototype();
    if (item_tmp.isNull())
    {
        // A product this build cannot make an item of: nothing to ask for.
        KIVON_LOG(QsLogging::LevelWarn, "Device %lu of product %#x not asked for its identity", GetCommunicationUid(),
                  static_cast<unsigned>(GetProduct()));
        return;
    }
    GetUIDCommand(item_tmp, _Communication);
    GetNfcParametersFromDevice(item_tmp, _Communication);
    GetIRParametersFromDevice(item_tmp, _Communication);
    GetRoutingRotaryCommand(item_tmp, _Communication);
    GetFlashLedAndIdentifyCommand(item_tmp, _Communication);
    GetCustomNameCommand(item_tmp);
    GetSystemLockCommand(item_tmp, _Communication);
    GetStandByCommand(item_tmp, _Communication);
    RequestHalvoriSetup(item_tmp, _Communication);
    GetFwVersionCommand(item_tmp, _Communication);
    GetCoupledCommand(item_tmp, _Communication);
}

void CItemDataUSBDeviceController::GetParametersFromDevices()
{
    CItemDataBaseController::GetParametersFromDevices();
    PROTOTYPE item_tmp = Prototype();
    if (item_tmp.isNull())
    {
        KIVON_LOG(QsLogging::LevelWarn, "USB device %lu of product %#x not asked for its identity",
                  GetCommunicationUid(), static_cast<unsigned>(GetProduct()));
        return;
    }
    GetUIDCommand(item_tmp, _Communication);
    GetSystemLockCommand(item_tmp, _Communication);
    GetStandByCommand(item_tmp, _Communication);
    GetFwVersionCommand(item_tmp, _Communication);
}

// ---- responses

bool CItemDataBaseController::HandleCommonResponse(const ResponseInterface::RESPONSE& response, unsigned long length)
{
    switch (response.payload.rsp_id)
    {
    case KIVON_GET_DEVICE_UNIQUE_ID_CMD_ID: ManageGetDeviceUniqueIDResponse(&response, length); return true;
    case KIVON_GET_LOGIC_ID_CMD_ID: ManageGetLogicIdResponse(&response, length); return true;
    case KIVON_GET_SWITCH_CMD_ID: ManageGetSwitchResponse(&response, length); return true;
    case KIVON_GET_SYSTEM_LOCK_CMD_ID: ManageGetSystemLockResponse(&response, length); return true;
    case KIVON_GET_VERSION_CMD_ID: ManageGetFirmwareVersionResponse(&response, length); return true;
    default: return false;
    }
}

bool CItemDataKivonDeviceController::ManageResponseChanged(ResponseInterface::RESPONSE response,
                                                           unsigned long response_length)
{
    if (response_length == 0 || !IsOwnResponse(response))
        return false;
    // A reply takes its own packet id, whatever order the replies come in.
    if (!TakePending(response.header.packet_unique_id))
        return false;
    if (HandleCommonResponse(response, response_length))
        return true;
    switch (response.payload.rsp_id)
    {
    case KIVON_GET_NFC_UNIQUE_ID_CMD_ID: ManageGetNfcResponse(&response, response_length); break;
    case KIVON_GET_IR_UNIQUE_ID_CMD_ID: ManageGetIRResponse(&response, response_length); break;
    case KIVON_GET_FLASH_LED_CMD_ID: ManageGetFlashLedResponse(&response, response_length); break;
    case KIVON_GET_IDENTIFY_CMD_ID: ManageGetIdentifyResponse(&response, response_length); break;
    case KIVON_GET_CUSTOM_LABEL_CMD_ID: ManageGetCustomLabelResponse(&response, response_length); break;
    case DANTE_GET_CUSTOM_NAME_CMD_ID: ManageGetCustomNameResponse(&response, response_length); break;
    case KIVON_SET_QUEUE_CMD_ID: ManageSetQueueResponse(&response, response_length); break;
    case KIVON_GET_QUEUE_CMD_ID: ManageGetQueueResponse(&response, response_length); break;
    default: LogUnexpected("response id", GetCommunicationUid(), response.payload.rsp_id); break;
    }
    return true;
}

bool CItemDataUSBDeviceController::ManageResponseChanged(ResponseInterface::RESPONSE response,
                                                         unsigned long response_length)
{
    if (response_length == 0 || !IsOwnResponse(response))
        return false;
    if (!TakePending(response.header.packet_unique_id))
        return false;
    if (!HandleCommonResponse(response, response_length))
        LogUnexpected("response id", GetCommunicationUid(), response.payload.rsp_id);
    return true;
}

void CItemDataBaseController::ManageGetDeviceUniqueIDResponse(const ResponseInterface::RESPONSE* response,
                                                              unsigned long length)
{
    QString unique_id;
    int block_id = -1;
    unsigned long packet = 0;
    if (Communication().GetDeviceUniqueIdResponse(response, length, &unique_id, &block_id, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("device uid"));
        return;
    }
    SetMCUId(unique_id);
}

void CItemDataBaseController::ManageGetLogicIdResponse(const ResponseInterface::RESPONSE* response,
                                                       unsigned long length)
{
    int logic_id = 0;
    unsigned long packet = 0;
    if (Communication().GetLogicIdResponse(response, length, &logic_id, &packet) != KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("logic id"));
        return;
    }
    SetLogicId(logic_id);
}

void CItemDataBaseController::ManageGetSwitchResponse(const ResponseInterface::RESPONSE* response, unsigned long length)
{
    int block_id = -1;
    int value = 0;
    unsigned long packet = 0;
    if (Communication().GetSwitchResponse(response, length, &block_id, &value, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("rotary preset"));
        return;
    }
    const PROTOTYPE item_tmp = Prototype();
    if (item_tmp.isNull())
        return;
    if (block_id == BlockOf(item_tmp, SUBNET_SWITCH_BLOCK))
        SetSubnetInformation(static_cast<unsigned long>(value));
    else if (block_id == BlockOf(item_tmp, SLAVE_SWITCH_BLOCK))
        SetSlaveInformation(static_cast<unsigned long>(value));
    else if (block_id == CommandBlockOf(item_tmp, STANDBY_BLOCK))
        SetStandbyStatus(value);
    else if (block_id == BlockOf(item_tmp, COUPLING_BLOCK))
        SetCoupledStatus(value != 0);
    else
        LogUnexpected("switch block", GetCommunicationUid(), block_id);
}

void CItemDataBaseController::ManageGetSystemLockResponse(const ResponseInterface::RESPONSE* response,
                                                          unsigned long length)
{
    int block_id = -1;
    unsigned long packet = 0;
    unsigned char lock = 0;
    unsigned int configuration = 0;
    if (Communication().GetSystemLockResponse(response, length, &block_id, &packet, &lock, &configuration) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("system lock"));
        return;
    }
    if (block_id != CommandBlockOf(Prototype(), SYSTEM_LOCK_BLOCK))
    {
        LogUnexpected("system lock block", GetCommunicationUid(), block_id);
        return;
    }
    SetSystemLockConfiguration(lock, static_cast<int>(configuration));
}

void CItemDataBaseController::ManageGetFirmwareVersionResponse(const ResponseInterface::RESPONSE* response,
                                                               unsigned long length)
{
    int block_id = -1;
    QString name;
    QString version;
    unsigned long packet = 0;
    if (Communication().GetVersionResponse(response, length, &block_id, &name, &version, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("Firmware"));
        return;
    }
    if (block_id != BlockOf(Prototype(), FIRMWARE_BLOCK))
    {
        LogUnexpected("firmware block", GetCommunicationUid(), block_id);
        return;
    }
    SetFirmwareVer(name, version, block_id);
}

void CItemDataKivonDeviceController::ManageGetNfcResponse(const ResponseInterface::RESPONSE* response,
                                                          unsigned long length)
{
    int block_id = -1;
    QString uid;
    unsigned long packet = 0;
    if (_Communication.GetNfcUniqueIdResponse(response, length, &block_id, &uid, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("nfc"));
        return;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        LogUnexpected("nfc block", GetCommunicationUid(), block_id);
        return;
    }
    SetNfcUidValue(uid, block_id);
}

void CItemDataKivonDeviceController::ManageGetIRResponse(const ResponseInterface::RESPONSE* response,
                                                         unsigned long length)
{
    int block_id = -1;
    QString uid;
    unsigned long packet = 0;
    if (_Communication.GetIRUniqueIdResponse(response, length, &block_id, &uid, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("ir"));
        return;
    }
    if (block_id == INVALID_BLOCK_ID)
    {
        LogUnexpected("ir block", GetCommunicationUid(), block_id);
        return;
    }
    SetIRUidValue(uid, block_id);
}

void CItemDataKivonDeviceController::ManageGetFlashLedResponse(const ResponseInterface::RESPONSE* response,
                                                               unsigned long length)
{
    int block_id = -1;
    bool on = false;
    unsigned int option = 0;
    unsigned int brightness = 0;
    unsigned long packet = 0;
    if (_Communication.GetFlashLedResponse(response, length, &block_id, &on, &option, &brightness, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("flash led"));
        return;
    }
    if (block_id != BlockOf(Prototype(), FLASH_LED_BLOCK))
    {
        LogUnexpected("flash led block", GetCommunicationUid(), block_id);
        return;
    }
    SetFlashLedStatus(on);
}

void CItemDataKivonDeviceController::ManageGetIdentifyResponse(const ResponseInterface::RESPONSE* response,
                                                               unsigned long length)
{
    int block_id = -1;
    bool on = false;
    unsigned long packet = 0;
    if (_Communication.GetIdentifydResponse(response, length, &block_id, &on, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("identify"));
        return;
    }
    if (block_id != BlockOf(Prototype(), IDENTIFY_BLOCK))
    {
        LogUnexpected("identify block", GetCommunicationUid(), block_id);
        return;
    }
    SetIdentifyStatus(on);
}

void CItemDataKivonDeviceController::ManageGetCustomLabelResponse(const ResponseInterface::RESPONSE* response,
                                                                  unsigned long length)
{
    QString label;
    int block_id = -1;
    unsigned long packet = 0;
    if (_Communication.GetCustomLabelResponse(response, length, &label, &block_id, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("name"));
        return;
    }
    if (block_id != BlockOf(Prototype(), NAME_BLOCK))
    {
        LogUnexpected("name block", GetCommunicationUid(), block_id);
        return;
    }
    SetName(label);
}

void CItemDataKivonDeviceController::ManageGetCustomNameResponse(const ResponseInterface::RESPONSE* response,
                                                                 unsigned long length)
{
    QString name;
    int block_id = -1;
    unsigned long packet = 0;
    if (_Communication.GetCustomNameCommandResponse(response, length, &block_id, &name, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("name"));
        return;
    }
    if (block_id != BlockOf(Prototype(), NAME_BLOCK))
    {
        LogUnexpected("name block", GetCommunicationUid(), block_id);
        return;
    }
    SetName(name);
}

void CItemDataKivonDeviceController::ManageSetQueueResponse(const ResponseInterface::RESPONSE* response,
                                                            unsigned long length)
{
    int block_id = -1;
    unsigned long packet = 0;
    if (_Communication.SetQueueResponse(response, length, &block_id, &packet) != KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("set"), QStringLiteral("queue"));
        return;
    }
    if (!IsSetupProduct(GetProduct()))
        return;
    PROTOTYPE item_tmp = Prototype();
    if (!item_tmp.isNull())
        GetHalvoriSetup(item_tmp, _Communication);
}

void CItemDataKivonDeviceController::ManageGetQueueResponse(const ResponseInterface::RESPONSE* response,
                                                            unsigned long length)
{
    uint8_t queue[QUEUE_BYTES] = {};
    int block_id = -1;
    unsigned long data_length = 0;
    unsigned long packet = 0;
    if (_Communication.GetQueueResponse(response, length, &block_id, queue, QUEUE_BYTES, &data_length, &packet) !=
        KivonDeviceCommunication::SUCCESS)
    {
        LogCmdActivity(QStringLiteral("warning"), QStringLiteral("get"), QStringLiteral("queue"));
        return;
    }
    if (IsSetupProduct(GetProduct()))
        SaveHalvoriSetup(queue, &data_length);
}

bool CItemDataKivonDeviceController::IsSetupProduct(SYNOPTIC_ITEM_PRODUCT product)
{
    switch (product)
    {
    case HALVORI_KIVON:
    case HALVORI_HV6:
    case HALVORI_HV3:
    case HALVORI_HV8:
    case HALVORI_HV2:
    case HALVORI_HV6R:
    case HALVORI_HV3R:
    case HALVORI_HV8R:
    case HALVORI_HV2R: return true;
    default: return false;
    }
}

SYNOPTIC_ITEM_PRODUCT CItemDataKivonDeviceController::SetupModelProduct(uint8_t code)
{
    // Bit 2 of the first eight codes carries no model.
    static const SYNOPTIC_ITEM_PRODUCT FIRST[] = {HALVORI_HV6, HALVORI_HV3, HALVORI_HV8, HALVORI_HV2};
    if (code < 8)
        return FIRST[code & 0x03];
    switch (code)
    {
    case 8: return HALVORI_HV6R;
    case 9: return HALVORI_HV3R;
    case 10: return HALVORI_HV8R;
    case 11: return HALVORI_HV2R;
    default: return UNDEF_PRODUCT;
    }
}

void CItemDataKivonDeviceController::SaveHalvoriSetup(const uint8_t* queue_data, const unsigned long* data_length)
{
    CASSERT_OR(queue_data != NULL)
    {
        return;
    }
    CASSERT_OR(data_length != NULL)
    {
        return;
    }
    if (*data_length == 0)
    {
        // A set-up record without data: the device could not initialise its set-up.
        QLOG_ERROR_AS("ItemDataController") << "Error initialize Halvori handle";
        return;
    }
    switch (queue_data[0])
    {
    case 1:
    {
        const unsigned device_number = (queue_data[1] >> 2) & 0x0F;
        const SYNOPTIC_ITEM_PRODUCT product = *data_length >= 4 ? SetupModelProduct(queue_data[3]) : UNDEF_PRODUCT;
        if (device_number == 0 || product == UNDEF_PRODUCT)
        {
            LogUnexpected("set-up record", GetCommunicationUid(), *data_length >= 4 ? queue_data[3] : -1);
            return;
        }
        SetProduct(product);
        SetName(CSynopticItemsInformations::GetInstance()->GetTextByItemProduct(
            product, ItemsInformations::DEVICE_DISPLAY_NAME_KEY));
        SetCoupledStatus(device_number >= 3);
        break;
    }
    case 0: QLOG_ERROR_AS("ItemDataController") << "Error initialize Halvori handle"; break;
    default: LogUnexpected("set-up result", GetCommunicationUid(), queue_data[0]); break;
    }
}
