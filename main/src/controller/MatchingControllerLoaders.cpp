// Loading both topologies: the detected devices from the communication registry's endpoints, then
// the project's devices from the registry of items, each paired with its detected counterpart.
#include "main/src/controller/MatchingControllerAdv.h"

#include "common/utils/DbgAssert.h"
#include "communication_data/CommunicationData.h"
#include "global/SynopticItemsInformations.h"
#include "interface/IPv4.h"
#include "interface/MacAddress.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "QsLogging/QsLog.h"

#include <exception>

namespace
{
using MODEL = CItemDataBaseController::MODEL;

QString ProductName(SYNOPTIC_ITEM_PRODUCT product)
{
    return CSynopticItemsInformations::GetInstance()->GetTextByItemProduct(product,
                                                                           ItemsInformations::DEVICE_DISPLAY_NAME_KEY);
}

QString IpText(const IP_v4& ip)
{
    return IPv4::GetInstance()->To_QString(&ip);
}

QString MacText(const MAC_ADDRESS& mac)
{
    return MacAddress::GetInstance()->To_QString(&mac);
}

bool ControlOnLine(const boost::shared_ptr<DeviceInfoKivonControlBase>& control)
{
    return control && control->GetKivonControlStatus() == ControlInterface::CONTROL_ITEM_ONLINE;
}

void LogAdd(const QString& dump)
{
    QLOG_DEBUG() << qPrintable(QStringLiteral("Matching Phase - Add ") + dump);
}

using ITEM = CSynopticItemsController::ITEM;
using COMM_ITEM = QSharedPointer<CCommDeviceSynopticItemController>;

COMM_ITEM AsComm(const ITEM& item)
{
    if (item.isNull() || item->GetSynopticItemType() < SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
        return COMM_ITEM();
    return item.staticCast<CCommDeviceSynopticItemController>();
}

const QList<SYNOPTIC_ITEM_TYPE> DEVICE_KINDS = {SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM,
                                                SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM,
                                                SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM};
const QList<SYNOPTIC_ITEM_TYPE> USB_KINDS = {SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM,
                                             SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM};

// The model of a project device under a control, from its item.
MODEL ProjectDeviceModel(const COMM_ITEM& item, bool with_ir_and_coupling, bool locked, bool in_progress)
{
    const auto identity = item->GetCommDeviceIdentityController();
    MODEL model = MODEL::create();
    model->device_info_type = static_cast<int32_t>(identity->GetDeviceInfoType());
    model->synoptic_item_uid = item->GetUID();
    model->locked_status = locked;
    model->name = item->GetCustomName();
    model->product = identity->GetProduct();
    model->product_revision = identity->GetProductRevision();
    model->matching_in_progress = in_progress;
    model->logic_id = item->GetLogicId();
    model->mcu_id = item->GetMcuUidValue();
    if (with_ir_and_coupling)
    {
        for (int type : {176, 177, 178, 179})
        {
            const int block = item->GetBlockID(static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(type));
            if (block != -1)
                model->ir_uids.append(CInfraredItemDataModel(block, item->GetIRUidValue(block)));
        }
        model->coupled_status = item->GetCoupledStatus();
    }
    return model;
}

// A detected device is taken by one project device only: one endpoint, one item.
bool Free(const KIVON_DEVICE_ITEM_DATA& detected)
{
    return detected != nullptr && detected->GetMatchedItemUid() == UNDEFINED_ITEM_DATA_UID;
}
}

SYNOPTIC_ITEM_PRODUCT CMatchingControllerAdv::GetKivonControlProduct(KIVON_CONTROL_MODEL model)
{
    switch (model)
    {
    case 0:
    case 2: return CONTROL_5;
    case 1: return CONTROL_3;
    case 3:
    case 4: return CONTROL_57_C;
    case 5:
    case 6: return ZKAVO_CONTROL_9;
    default: QLOG_WARN() << "Matching Phase - unknown control model" << model; return UNDEF_PRODUCT;
    }
}

// ---- detected topology

void CMatchingControllerAdv::LoadKivonControDetectedItems(const QList<unsigned long>& comm_uids)
{
    try
    {
        for (COMMUNICATION_UID uid : _Communication->GetCommunicationUIDKeys())
        {
            const auto device = _Communication->GetDeviceInfoBase(uid);
            if (!device)
                continue; // removed since the keys were taken
            if (device->GetType() == DeviceInfoBase::KIVON_USB_CONTROL)
            {
                const auto control = _Communication->GetKivonUsbControl(uid);
                const auto node = AddKivonControlUsb(control, comm_uids);
                if (node != nullptr)
                    LoadKivonDetectedItems(control, node);
            }
            else if (device->GetType() == DeviceInfoBase::KIVON_ETH_CONTROL)
            {
                const auto control = _Communication->GetKivonEthControl(uid);
                if (!control)
                    continue;
                const DeviceInfoKivonEthControl::DESCRIPTOR descriptor = control->GetDescriptor();
                MODEL model = MODEL::create();
                model->communication_uid = uid;
                model->device_info_type = DeviceInfoBase::KIVON_ETH_CONTROL;
                model->locked_status = ControlOnLine(control);
                model->matching_in_progress = comm_uids.contains(uid);
                model->product = GetKivonControlProduct(control->GetModel());
                model->ip_address = IpText(descriptor.ip);
                model->mac_address = MacText(descriptor.mac);
                const auto node =
                    DataBase()->AddKivonControl(DETECTED_TOPOLOGY, model).staticCast<CItemDataKivonControlController>();
                if (node != nullptr)
                    LoadKivonDetectedItems(control, node);
            }
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

QSharedPointer<CItemDataKivonControlController>
CMatchingControllerAdv::AddKivonControlUsb(boost::shared_ptr<DeviceInfoKivonUsbControl> control,
                                           const QList<unsigned long>& comm_uids)
{
    if (!control)
        return QSharedPointer<CItemDataKivonControlController>();
    const DeviceInfoKivonUsbControl::DESCRIPTOR descriptor = control->GetDescriptor();
    MODEL model = MODEL::create();
    model->communication_uid = control->GetCommunicationUid();
    model->device_info_type = DeviceInfoBase::KIVON_USB_CONTROL;
    model->locked_status = ControlOnLine(control);
    model->matching_in_progress = comm_uids.contains(control->GetCommunicationUid());
    model->product = GetKivonControlProduct(control->GetModel());
    model->ip_address = IpText(descriptor.ip);
    model->mac_address = MacText(descriptor.mac);
    const auto ret_value = DataBase()->AddKivonControl(DETECTED_TOPOLOGY, model);
    CASSERT(ret_value != NULL);
    return ret_value.staticCast<CItemDataKivonControlController>();
}

void CMatchingControllerAdv::LoadKivonDetectedItems(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                                    QSharedPointer<CItemDataKivonControlController> node)
{
    std::vector<unsigned long> uids;
    control->GetDevicesCommunicationUid(&uids);
    node->Clear();
    try
    {
        for (unsigned long uid : uids)
        {
            const auto device = _Communication->GetKivonSerialDevice(uid);
            if (!device)
                continue; // gone since the list was taken
            const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor = device->GetDescriptor();
            MODEL model = MODEL::create();
            model->communication_uid = uid;
            model->device_info_type = DeviceInfoBase::KIVON_SERIAL_DEVICE;
            model->product = static_cast<SYNOPTIC_ITEM_PRODUCT>(descriptor.identity.ProductValue());
            model->name = ProductName(model->product);
            model->locked_status = ControlOnLine(control);
            model->product_revision = descriptor.identity.revision;
            const KIVON_DEVICE_ITEM_DATA item_kivon_device =
                node->AddKivonDevice(descriptor.address.subnet_id, descriptor.address.slave_id, model);
            CASSERT_OR(item_kivon_device != NULL)
            {
                continue;
            }
            item_kivon_device->GetParametersFromDevices();
            LogAdd(item_kivon_device->DumpInformation());
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        return;
    }
    WaitingCommandActivityPending();
}

void CMatchingControllerAdv::LoadDanteControDetectedItems(const QList<unsigned long>& comm_uids)
{
    try
    {
        for (COMMUNICATION_UID uid : _Communication->GetCommunicationUIDKeys())
        {
            const auto device = _Communication->GetDeviceInfoBase(uid);
            if (!device || device->GetType() != DeviceInfoBase::KIVON_DANTE_CONTROL)
                continue;
            const auto control = _Communication->GetKivonDanteControl(uid);
            const auto node = AddDanteControlDevice(control, comm_uids);
            if (node != nullptr)
                LoadDanteDetectedItems(control, node);
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

QSharedPointer<CItemDataDanteControlController>
CMatchingControllerAdv::AddDanteControlDevice(boost::shared_ptr<DeviceInfoKivonDanteControl> control,
                                              const QList<unsigned long>& comm_uids)
{
    if (!control)
        return QSharedPointer<CItemDataDanteControlController>();
    MODEL model = MODEL::create();
    model->communication_uid = control->GetCommunicationUid();
    model->device_info_type = DeviceInfoBase::KIVON_DANTE_CONTROL;
    model->locked_status = ControlOnLine(control);
    model->matching_in_progress = comm_uids.contains(control->GetCommunicationUid());
    model->product = CONTROL_DANTE;
    model->name = ProductName(CONTROL_DANTE);
    model->connected_status = ITEM_DATA_CONNECTED;
    return DataBase()->AddDanteControl(DETECTED_TOPOLOGY, model).staticCast<CItemDataDanteControlController>();
}

void CMatchingControllerAdv::LoadDanteDetectedItems(boost::shared_ptr<DeviceInfoKivonControlBase> control,
                                                    QSharedPointer<CItemDataDanteControlController> node)
{
    std::vector<unsigned long> uids;
    control->GetDevicesCommunicationUid(&uids);
    node->Clear();
    if (uids.empty())
        return;
    try
    {
        node->GoOnline();
        for (unsigned long uid : uids)
        {
            const auto device = _Communication->GetKivonDanteDevice(uid);
            if (!device)
                continue;
            const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR descriptor = device->GetDescriptor();
            MODEL model = MODEL::create();
            model->communication_uid = uid;
            model->device_info_type = DeviceInfoBase::KIVON_DANTE_DEVICE;
            model->product = static_cast<SYNOPTIC_ITEM_PRODUCT>(descriptor.identity.ProductValue());
            model->name = ProductName(model->product);
            model->locked_status = ControlOnLine(control);
            model->product_revision = descriptor.identity.revision;
            model->ip_address = IpText(descriptor.address.ip);
            const KIVON_DEVICE_ITEM_DATA item_kivon_device = node->AddKivonDevice(model);
            CASSERT_OR(item_kivon_device != NULL)
            {
                continue;
            }
            item_kivon_device->GetParametersFromDevices();
            LogAdd(item_kivon_device->DumpInformation());
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
        return;
    }
    WaitingCommandActivityPending();
    node->ValidateID();
}

void CMatchingControllerAdv::LoadUSBDeviceDetetcedItems(const QList<unsigned long>& comm_uids)
{
    for (COMMUNICATION_UID uid : _Communication->GetCommunicationUIDKeys())
    {
        const auto device = _Communication->GetDeviceInfoBase(uid);
        if (!device || device->GetType() != DeviceInfoBase::KIVON_USB_DEVICE)
            continue;
        const auto node = AddDetectedUsbDevice(_Communication->GetKivonUsbDevice(uid), comm_uids);
        if (node == nullptr)
            continue;
        node->GetParametersFromDevices();
        LogAdd(node->DumpInformation());
    }
    WaitingCommandActivityPending();
}

QSharedPointer<CItemDataUSBDeviceController>
CMatchingControllerAdv::AddDetectedUsbDevice(boost::shared_ptr<DeviceInfoKivonUsbDevice> device,
                                             const QList<unsigned long>& comm_uids)
{
    if (!device)
        return QSharedPointer<CItemDataUSBDeviceController>();
    const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR descriptor = device->GetDescriptor();
    MODEL model = MODEL::create();
    model->communication_uid = device->GetCommunicationUid();
    model->device_info_type = DeviceInfoBase::KIVON_USB_DEVICE;
    model->product = static_cast<SYNOPTIC_ITEM_PRODUCT>(descriptor.identity.ProductValue());
    model->name = ProductName(model->product);
    model->matching_in_progress = comm_uids.contains(device->GetCommunicationUid());
    model->usb_serial_number = QString::fromStdString(device->GetUsbSerialNumber());
    return DataBase()->AddUsbControl(DETECTED_TOPOLOGY, model).staticCast<CItemDataUSBDeviceController>();
}

// ---- project topology

void CMatchingControllerAdv::LoadKivonControSoftwarelItems(const QList<unsigned long>& comm_uids)
{
    try
    {
        CSynopticItemsController::ITEM_LIST controls;
        _Registry->GetSynopticItemsControllerByItemType(controls, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
        for (const ITEM& control_item : controls)
        {
            const COMM_ITEM control = AsComm(control_item);
            if (control.isNull())
                continue;
            const auto identity = control->GetCommDeviceIdentityController();
            const DeviceInfoBase::TYPE type = identity->GetDeviceInfoType();
            if (type != DeviceInfoBase::KIVON_USB_CONTROL && type != DeviceInfoBase::KIVON_ETH_CONTROL)
                continue;
            const ITEM_DATA match = DataBase()->FindDevice(DETECTED_TOPOLOGY, identity->GetProduct(), type,
                                                           identity->GetIpAddress(), QString(), true, 0, QString());
            MODEL model = MODEL::create();
            model->device_info_type = type;
            model->synoptic_item_uid = control->GetUID();
            model->matched_item_uid = match != nullptr ? match->GetUid() : UNDEFINED_ITEM_DATA_UID;
            model->locked_status = match != nullptr && match->GetLockedStatus();
            model->name = control->GetCustomName();
            model->product = identity->GetProduct();
            model->ip_address = identity->GetIpAddress();
            model->mac_address = identity->GetMacAddress();
            model->matching_in_progress = match != nullptr && comm_uids.contains(match->GetCommunicationUid());
            const auto kivon_control_sw =
                DataBase()->AddKivonControl(SOFTWARE_TOPOLOGY, model).staticCast<CItemDataKivonControlController>();
            CASSERT_OR(kivon_control_sw != NULL)
            {
                continue;
            }
            kivon_control_sw->SetControlUid(identity->GetControlUID());
            QSharedPointer<CItemDataKivonControlController> detected;
            if (match != nullptr && match->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
            {
                detected = match.staticCast<CItemDataKivonControlController>();
                detected->SetMatchedItemUid(kivon_control_sw->GetUid());
                // A USB device of the project that is now found behind this control.
                CSynopticItemsController::ITEM_LIST usb_items;
                _Registry->GetSynopticItemsControllerByDeviceInfoType(DEVICE_KINDS, DeviceInfoBase::KIVON_USB_DEVICE,
                                                                      usb_items);
                for (const ITEM& usb_item : usb_items)
                {
                    const COMM_ITEM item = AsComm(usb_item);
                    if (item.isNull() || item->IsDeviceConnected())
                        continue;
                    const KIVON_DEVICE_ITEM_DATA found = detected->FindKivonItemDevice(
                        item->GetCommDeviceIdentityController()->GetProduct(), UNDEFINED_CONTROL_ROUTING_ID,
                        UNDEFINED_CONTROL_ROUTING_ID, item->GetLogicId(), item->GetMcuUidValue(), nullptr, nullptr);
                    if (!Free(found))
                        continue;
                    MODEL device_model = ProjectDeviceModel(item, true, control->IsDeviceKivonControlOnLine(),
                                                            kivon_control_sw->IsMatchingInProgress(false));
                    device_model->device_info_type = found->GetDeviInfoType();
                    device_model->matched_item_uid = found->GetUid();
                    const KIVON_DEVICE_ITEM_DATA node = kivon_control_sw->AddKivonDevice(
                        found->GetSubnetInformation(), found->GetSlaveInformation(), device_model);
                    if (node == nullptr)
                        continue;
                    LogAdd(node->DumpInformation());
                    found->SetMatchedItemUid(node->GetUid());
                    node->SetSubnetInformation(found->GetSubnetInformation());
                    node->SetSlaveInformation(found->GetSlaveInformation());
                }
            }
            CSynopticItemsController::ITEM_GROUPING by_subnet;
            _Registry->GetSynopticItemsControllerBySubnetByKivonControlUID(identity->GetControlUID(), DEVICE_KINDS,
                                                                           by_subnet);
            for (auto group = by_subnet.constBegin(); group != by_subnet.constEnd(); ++group)
            {
                for (const ITEM& device_item : group.value())
                {
                    const COMM_ITEM item = AsComm(device_item);
                    if (item.isNull())
                        continue;
                    const auto device_identity = item->GetCommDeviceIdentityController();
                    KIVON_DEVICE_ITEM_DATA found;
                    if (detected != nullptr)
                        found =
                            detected->FindKivonItemDevice(device_identity->GetProduct(), device_identity->GetSubNetId(),
                                                          device_identity->GetSlaveId(), item->GetLogicId(),
                                                          item->GetMcuUidValue(), nullptr, nullptr);
                    if (found != nullptr && !Free(found))
                        found.clear();
                    MODEL device_model = ProjectDeviceModel(item, true, control->IsDeviceKivonControlOnLine(),
                                                            kivon_control_sw->IsMatchingInProgress(false));
                    device_model->matched_item_uid = found != nullptr ? found->GetUid() : UNDEFINED_ITEM_DATA_UID;
                    KIVON_DEVICE_ITEM_DATA kivon_item_sw;
                    if (device_identity->GetSubNetId() != UNDEFINED_CONTROL_ROUTING_ID)
                        kivon_item_sw = kivon_control_sw->AddKivonDevice(device_identity->GetSubNetId(),
                                                                         device_identity->GetSlaveId(), device_model);
                    else
                        kivon_item_sw = kivon_control_sw->AddKivonDevice(
                            CItemDataKivonControlController::KIVON_WAREHOUSE_SUBNET_ID,
                            static_cast<unsigned long>(kivon_control_sw->GetWareHouse().size() + 1), device_model);
                    CASSERT_OR(kivon_item_sw != NULL)
                    {
                        continue;
                    }
                    LogAdd(kivon_control_sw->DumpInformation());
                    if (found != nullptr)
                    {
                        found->SetMatchedItemUid(kivon_item_sw->GetUid());
                        kivon_item_sw->SetSubnetInformation(found->GetSubnetInformation());
                        kivon_item_sw->SetSlaveInformation(found->GetSlaveInformation());
                    }
                }
            }
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CMatchingControllerAdv::LoadDanteControSoftwareItems(const QList<unsigned long>& comm_uids)
{
    try
    {
        CSynopticItemsController::ITEM_LIST controls;
        _Registry->GetSynopticItemsControllerByItemType(controls, SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM);
        for (const ITEM& control_item : controls)
        {
            const COMM_ITEM control = AsComm(control_item);
            if (control.isNull())
                continue;
            const auto identity = control->GetCommDeviceIdentityController();
            if (identity->GetDeviceInfoType() != DeviceInfoBase::KIVON_DANTE_CONTROL)
                continue;
            const ITEM_DATA match =
                DataBase()->FindDevice(DETECTED_TOPOLOGY, identity->GetProduct(), DeviceInfoBase::KIVON_DANTE_CONTROL,
                                       identity->GetIpAddress(), QString(), true, 0, QString());
            MODEL model = MODEL::create();
            model->device_info_type = DeviceInfoBase::KIVON_DANTE_CONTROL;
            model->synoptic_item_uid = control->GetUID();
            model->matched_item_uid = match != nullptr ? match->GetUid() : UNDEFINED_ITEM_DATA_UID;
            model->locked_status = match != nullptr && match->GetLockedStatus();
            model->name = control->GetCustomName();
            model->product = identity->GetProduct();
            model->ip_address = identity->GetIpAddress();
            model->mac_address = identity->GetMacAddress();
            model->matching_in_progress = match != nullptr && comm_uids.contains(match->GetCommunicationUid());
            const auto dante_sw =
                DataBase()->AddDanteControl(SOFTWARE_TOPOLOGY, model).staticCast<CItemDataDanteControlController>();
            CASSERT_OR(dante_sw != NULL)
            {
                continue;
            }
            dante_sw->SetControlUid(identity->GetControlUID());
            QSharedPointer<CItemDataDanteControlController> detected;
            if (match != nullptr && match->GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
            {
                detected = match.staticCast<CItemDataDanteControlController>();
                detected->SetMatchedItemUid(dante_sw->GetUid());
            }
            CSynopticItemsController::ITEM_GROUPING by_subnet;
            _Registry->GetSynopticItemsControllerBySubnetByKivonControlUID(identity->GetControlUID(), DEVICE_KINDS,
                                                                           by_subnet);
            for (auto group = by_subnet.constBegin(); group != by_subnet.constEnd(); ++group)
            {
                for (const ITEM& device_item : group.value())
                {
                    const COMM_ITEM item = AsComm(device_item);
                    if (item.isNull())
                        continue;
                    const auto device_identity = item->GetCommDeviceIdentityController();
                    KIVON_DEVICE_ITEM_DATA found;
                    if (detected != nullptr)
                        found = detected->FindKivonItemDevice(device_identity->GetProduct(),
                                                              device_identity->GetIpAddress(), item->GetLogicId(),
                                                              item->GetMcuUidValue());
                    if (found != nullptr && !Free(found))
                        found.clear();
                    MODEL device_model = ProjectDeviceModel(item, false, control->IsDeviceKivonControlOnLine(),
                                                            dante_sw->IsMatchingInProgress(false));
                    device_model->ip_address = device_identity->GetIpAddress();
                    device_model->subnet_information = device_identity->GetSubNetId();
                    device_model->slave_information = device_identity->GetSlaveId();
                    device_model->matched_item_uid = found != nullptr ? found->GetUid() : UNDEFINED_ITEM_DATA_UID;
                    const bool placed = device_identity->GetSubNetId() != UNDEFINED_CONTROL_ROUTING_ID;
                    const KIVON_DEVICE_ITEM_DATA node =
                        placed ? dante_sw->InsertKivonDevice(device_identity->GetSubNetId(),
                                                             device_identity->GetSlaveId(), device_model)
                               : dante_sw->InsertKivonDevice(
                                     CItemDataDanteControlController::DANTE_WAREHOUSE_SUBNET_ID,
                                     static_cast<unsigned long>(dante_sw->GetWareHouse().size() + 1), device_model);
                    CASSERT_OR(node != NULL)
                    {
                        continue;
                    }
                    LogAdd(dante_sw->DumpInformation());
                    if (found != nullptr)
                    {
                        found->SetMatchedItemUid(node->GetUid());
                        node->SetSubnetInformation(found->GetSubnetInformation());
                        node->SetSlaveInformation(found->GetSlaveInformation());
                        node->SetIpAddress(found->GetIpAddress());
                    }
                }
            }
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CMatchingControllerAdv::LoadUSBDeviceSoftwareItems(const QList<unsigned long>& comm_uids)
{
    try
    {
        const auto add_pass = [&](DeviceInfoBase::TYPE pass_type, bool second_pass)
        {
            bool matched_any = false;
            CSynopticItemsController::ITEM_LIST items;
            _Registry->GetSynopticItemsControllerByDeviceInfoType(USB_KINDS, pass_type, items);
            for (const ITEM& usb_item : items)
            {
                const COMM_ITEM item = AsComm(usb_item);
                if (item.isNull())
                    continue;
                const auto identity = item->GetCommDeviceIdentityController();
                // Only detected devices not taken yet: one endpoint is never bound to two items.
                const ITEM_DATA match = DataBase()->FindDevice(
                    DETECTED_TOPOLOGY, identity->GetProduct(), DeviceInfoBase::KIVON_USB_DEVICE, QString(),
                    identity->GetUsbSerialNumber(), true, item->GetLogicId(), item->GetMcuUidValue());
                if (second_pass && match == nullptr)
                    continue;
                MODEL model = MODEL::create();
                model->device_info_type = DeviceInfoBase::KIVON_USB_DEVICE;
                model->synoptic_item_uid = item->GetUID();
                model->matched_item_uid = match != nullptr ? match->GetUid() : UNDEFINED_ITEM_DATA_UID;
                model->name = item->GetCustomName();
                model->product = identity->GetProduct();
                model->usb_serial_number = identity->GetUsbSerialNumber();
                model->matching_in_progress =
                    second_pass || (match != nullptr && comm_uids.contains(match->GetCommunicationUid()));
                const ITEM_DATA node = DataBase()->AddUsbControl(SOFTWARE_TOPOLOGY, model);
                if (node == nullptr || match == nullptr)
                    continue;
                match->SetMatchedItemUid(node->GetUid());
                match->SetLockedStatus(true);
                node->SetLockedStatus(true);
                matched_any = true;
            }
            return matched_any;
        };
        if (add_pass(DeviceInfoBase::KIVON_USB_DEVICE, false))
            return;
        add_pass(DeviceInfoBase::KIVON_SERIAL_DEVICE, true);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}
