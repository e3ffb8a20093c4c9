// Link events: endpoints created or removed in the registry (with the project items of removed
// ones detached), then a matching event; and the merge of an event into an open matching run.
// What a link reports (unit codes, USB models, uids gone meanwhile) is logged and skipped.
#include "main/src/controller/MatchingControllerAdv.h"

#include "common/utils/DbgAssert.h"
#include "communication_data/CommunicationData.h"
#include "global/SynopticItemsInformations.h"
#include "interface/IPv4.h"
#include "kivon/KivonEthControlUdpDiscover.h"
#include "kivon/KivonLogText.h"
#include "kivon/KivonUsbSerialDevice.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "QsLogging/QsLog.h"

#include <QMetaObject>

namespace
{
bool ProductKnown(unsigned brand, unsigned code)
{
    return CSynopticItemsInformations::GetInstance()->ProductExist(brand, code);
}

QSharedPointer<CCommDeviceSynopticItemController> CommItem(CSynopticItemsController* registry, int uid)
{
    if (uid == -1)
        return {};
    const auto item = registry->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
    return item.isNull() ? QSharedPointer<CCommDeviceSynopticItemController>()
                         : item.staticCast<CCommDeviceSynopticItemController>();
}
}

// ---- registry changes

void CMatchingControllerAdv::DetachSynopticItemCommunicationInterface(const std::vector<COMMUNICATION_UID>& uids)
{
    for (COMMUNICATION_UID uid : uids)
    {
        const auto device = _Communication->GetDeviceInfoBase(uid);
        if (!device)
            continue;
        const auto item = CommItem(_Registry, device->GetSynopticItemUid());
        if (!item.isNull())
            item->DetachCommunicationDriver(true);
    }
}

void CMatchingControllerAdv::FilterListWithDevicesManaged(std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR>& list)
{
    list.remove_if([](const DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR& descriptor)
                   { return !ProductKnown(descriptor.identity.brand, descriptor.identity.product); });
}

void CMatchingControllerAdv::FilterListWithDevicesManaged(std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR>& list)
{
    list.remove_if([](const DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR& descriptor)
                   { return !ProductKnown(descriptor.identity.brand, descriptor.identity.product); });
}

COMMUNICATION_UID
CMatchingControllerAdv::CreateKivonControlCommunicationDriver(KIVON_CONTROL_MODEL model,
                                                              DeviceInfoKivonUsbControl::DESCRIPTOR* kivon_usb_desc,
                                                              DeviceInfoKivonEthControl::DESCRIPTOR* kivon_eth_desc)
{
    boost::shared_ptr<DeviceInfoKivonControlBase> kivon_control_interface;
    const bool usb = model == 0 || model == 1 || model == 3 || model == 5;
    if (model < 0 || model > 6)
    {
        QLOG_WARN() << "Matching Phase - unknown control model" << model;
        return UNDEFINED_COMMUNICATION_UID;
    }
    CASSERT_OR(usb ? kivon_usb_desc != NULL : kivon_eth_desc != NULL)
    {
        return UNDEFINED_COMMUNICATION_UID;
    }
    switch (model)
    {
    case 0:
    case 1: kivon_control_interface = _Communication->AddKivonUsbControl(model, kivon_usb_desc); break;
    case 2: kivon_control_interface = _Communication->AddKivonEthControl(model, kivon_eth_desc); break;
    case 3: kivon_control_interface = _Communication->AddKivonUsbControl57C(model, kivon_usb_desc); break;
    case 4: kivon_control_interface = _Communication->AddKivonEthControl57C(model, kivon_eth_desc); break;
    case 5: kivon_control_interface = _Communication->AddKivonUsbZKavoControl9(model, kivon_usb_desc); break;
    default: kivon_control_interface = _Communication->AddKivonEthZKavoControl9(model, kivon_eth_desc); break;
    }
    if (!kivon_control_interface)
    {
        // The link refused it (a port in use, an address already streaming): logged there.
        QLOG_WARN() << "Matching Phase - control endpoint not created, model" << model;
        return UNDEFINED_COMMUNICATION_UID;
    }
    return kivon_control_interface->GetCommunicationUid();
}

void CMatchingControllerAdv::ManageKivonControlEthernetDiscoveryCallback()
{
    RunOrDefer(
        [this]
        {
            QMutexLocker locker(&_Mutex);
            if (_Main_View_Controller != nullptr &&
                _Main_View_Controller->metaObject()->indexOfMethod("CloseWaitingPanel()") >= 0)
                QMetaObject::invokeMethod(_Main_View_Controller, "CloseWaitingPanel");
            std::list<KivonEthControlUdpDiscover::KIVON_ETH_DISCOVER_FIELD> found;
            KivonEthControlUdpDiscover::GetInstance()->GetDiscoverList(&found);
            _Refresh_Timer.stop();
            _Communication->StopCommunicationTask();
            for (const auto& control : _Communication->GetKivonEthControls())
            {
                if (!CommItem(_Registry, control->GetSynopticItemUid()).isNull())
                {
                    std::vector<unsigned long> devices;
                    control->GetDevicesCommunicationUid(&devices);
                    DetachSynopticItemCommunicationInterface(devices);
                    CommItem(_Registry, control->GetSynopticItemUid())->DetachCommunicationDriver(true);
                }
                else
                    control->Remove();
            }
            QList<COMMUNICATION_UID> created;
            for (auto& unit : found)
            {
                const unsigned brand = unit.descriptor.brand;
                const unsigned code = unit.descriptor.product;
                KIVON_CONTROL_MODEL model = -1;
                if (ProductKnown(brand, code))
                {
                    if (code == 0x58)
                        model = 6;
                    else if (code == 0x42)
                        model = 4;
                    else if (code == 7)
                        model = 2;
                }
                else if (ProductKnown(brand, 7))
                    model = 2;
                if (model == -1)
                {
                    KIVON_LOG(QsLogging::LevelInfo, "Matching Phase - discovered unit of brand %u code %u not taken",
                              brand, code);
                    continue;
                }
                const COMMUNICATION_UID uid = CreateKivonControlCommunicationDriver(model, nullptr, &unit.descriptor);
                if (uid != UNDEFINED_COMMUNICATION_UID)
                    created.append(uid);
            }
            _Communication->StartCommunicationTask();
            if (!created.isEmpty())
                emit MatchingPolicyChanged(ETHERNET_DISCOVERY_DONE_EVENT, created);
        });
}

void CMatchingControllerAdv::ManageKivonControlUsbConnectionCallback(
    unsigned long uid, KivonUsbControl::CONTROL_EVENT connection, KIVON_CONTROL_MODEL model,
    ControlInterface::DEVICE_CONFIGURATION configuration)
{
    RunOrDefer(
        [this, uid, connection, model, configuration]
        {
            if (connection == 1)
            {
                QMutexLocker locker(&_Mutex);
                const SYNOPTIC_ITEM_PRODUCT product = (model == 0 || model == 1 || model == 3 || model == 5)
                                                          ? GetKivonControlProduct(model)
                                                          : UNDEF_PRODUCT;
                if (product == UNDEF_PRODUCT || !ProductKnown(product >> 16, product & 0xFFFF))
                {
                    QLOG_INFO() << "Matching Phase - USB control of model" << model << "not taken";
                    return;
                }
                _Refresh_Timer.stop();
                _Communication->StopCommunicationTask();
                DeviceInfoKivonUsbControl::DESCRIPTOR descriptor;
                descriptor.mac = configuration.mac;
                descriptor.ip = configuration.ip;
                const COMMUNICATION_UID created = CreateKivonControlCommunicationDriver(model, &descriptor, nullptr);
                _Communication->StartCommunicationTask();
                if (created != UNDEFINED_COMMUNICATION_UID)
                    emit MatchingPolicyChanged(USB_CONTROL_ATTACHED_EVENT, QList<COMMUNICATION_UID>{created});
                return;
            }
            if (connection != 0 || uid == UNDEFINED_COMMUNICATION_UID)
                return;
            QMutexLocker locker(&_Mutex);
            if (!_Communication->DeviceExist(uid))
                return;
            _Refresh_Timer.stop();
            _Communication->StopCommunicationTask();
            const auto kivon_control = _Communication->GetKivonUsbControl(uid);
            if (kivon_control)
            {
                const auto item = CommItem(_Registry, kivon_control->GetSynopticItemUid());
                if (!item.isNull())
                {
                    QLOG_DEBUG() << qPrintable(
                        QStringLiteral("Matching Phase - Removed Kivon usb device. Comm uid: %1").arg(uid));
                    std::vector<unsigned long> devices;
                    kivon_control->GetDevicesCommunicationUid(&devices);
                    DetachSynopticItemCommunicationInterface(devices);
                    item->DetachCommunicationDriver(true);
                }
                else
                    kivon_control->Remove();
            }
            _Communication->StartCommunicationTask();
            emit MatchingPolicyChanged(USB_CONTROL_DETACHED_EVENT, QList<COMMUNICATION_UID>{uid});
        });
}

bool CMatchingControllerAdv::ManageDeviceUsbConnectedCallback(
    std::string* port, std::string* serial_number, boost::shared_ptr<KivonSerial> control_software,
    DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* device_descriptor)
{
    CASSERT_OR(port != NULL && serial_number != NULL && control_software != NULL && device_descriptor != NULL)
    {
        return false;
    }
    if (_Busy)
    {
        // The port is offered again at the watcher's next scan, after this run.
        QLOG_DEBUG() << "Matching Phase - USB device attach deferred: matching is running";
        return false;
    }
    QMutexLocker locker(&_Mutex);
    return ManageDeviceUsbConnected(port, serial_number, control_software, device_descriptor);
}

bool CMatchingControllerAdv::ManageDeviceUsbConnected(std::string* port, std::string* serial_number,
                                                      boost::shared_ptr<KivonSerial> control_software,
                                                      DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* device_descriptor)
{
    if (!ProductKnown(device_descriptor->identity.brand, device_descriptor->identity.product))
    {
        QLOG_DEBUG() << qPrintable(
            QStringLiteral("Matching Phase - Usb device not recognized. Brand:%1 Code:%2 Port:%3 Serial Number:%4")
                .arg(device_descriptor->identity.brand)
                .arg(device_descriptor->identity.product)
                .arg(QString::fromStdString(KivonLogText::WithoutControlCharacters(*port)))
                .arg(QString::fromStdString(KivonLogText::WithoutControlCharacters(*serial_number))));
        return false;
    }
    _Refresh_Timer.stop();
    _Communication->StopCommunicationTask();
    const COMMUNICATION_UID uid =
        CreateUsbDeviceCommunicationDriver(port, serial_number, control_software, device_descriptor);
    _Communication->StartCommunicationTask();
    if (uid == UNDEFINED_COMMUNICATION_UID)
        return false;
    emit MatchingPolicyChanged(USB_DEVICE_ATTACHED_EVENT, QList<COMMUNICATION_UID>{uid});
    return true;
}

COMMUNICATION_UID
CMatchingControllerAdv::CreateUsbDeviceCommunicationDriver(std::string* port, std::string* usb_serial_number,
                                                           boost::shared_ptr<KivonSerial> control_software,
                                                           DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR* device_descriptor)
{
    const auto device = _Communication->AddKivonUsbDevice(usb_serial_number, device_descriptor);
    if (!device)
    {
        QLOG_WARN() << "Matching Phase - USB device endpoint not created";
        return UNDEFINED_COMMUNICATION_UID;
    }
    SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD field;
    field.address = device->GetDescriptor().address;
    field.unique_id = device->GetCommunicationUid();
    field.device = device;
    KivonUsbSerialDevice* watcher =
        _Usb_Serial_Watcher != nullptr ? _Usb_Serial_Watcher : &KivonUsbSerialDevice::GetInstance();
    watcher->AddDevice(port, control_software, &field);
    return device->GetCommunicationUid();
}

void CMatchingControllerAdv::ManageDeviceUsbDisconnectedCallback(const std::string* port, unsigned long unique_id)
{
    if (port == nullptr || unique_id == UNDEFINED_COMMUNICATION_UID)
        return;
    // The watcher's thread: only its own table changes here; the registry, the items and the
    // event loop's timer are handled on the event-loop thread.
    KivonUsbSerialDevice* watcher =
        _Usb_Serial_Watcher != nullptr ? _Usb_Serial_Watcher : &KivonUsbSerialDevice::GetInstance();
    watcher->RemoveDevice(port, unique_id);
    QMetaObject::invokeMethod(
        this, [this, unique_id] { RunOrDefer([this, unique_id] { HandleUsbDeviceRemoved(unique_id); }); },
        Qt::QueuedConnection);
}

void CMatchingControllerAdv::HandleUsbDeviceRemoved(COMMUNICATION_UID unique_id)
{
    QMutexLocker locker(&_Mutex);
    const auto device_info = _Communication->GetDeviceInfoBase(unique_id);
    if (!device_info)
        return;
    _Refresh_Timer.stop();
    _Communication->StopCommunicationTask();
    const auto item = CommItem(_Registry, device_info->GetSynopticItemUid());
    if (!item.isNull())
    {
        QLOG_DEBUG() << qPrintable(QStringLiteral("Matching Phase - Removed usb device. Comm uid: %1").arg(unique_id));
        item->DetachCommunicationDriver(true);
    }
    _Communication->RemoveDevice(unique_id);
    _Communication->StartCommunicationTask();
    emit MatchingPolicyChanged(USB_DEVICE_DETACHED_EVENT, QList<COMMUNICATION_UID>{unique_id});
}

void CMatchingControllerAdv::ManageControlDiscoveryDone(COMMUNICATION_UID control_communication_id)
{
    if (control_communication_id == UNDEFINED_COMMUNICATION_UID)
        return;
    RunOrDefer(
        [this, control_communication_id]
        {
            QMutexLocker locker(&_Mutex);
            _Refresh_Timer.stop();
            _Communication->StopCommunicationTask();
            const auto control = _Communication->GetKivonControlBase(control_communication_id);
            if (!control)
            {
                _Communication->StartCommunicationTask();
                return;
            }
            std::vector<unsigned long> devices;
            control->GetDevicesCommunicationUid(&devices);
            DetachSynopticItemCommunicationInterface(devices);
            control->RemoveAllDevices();
            CreateControlDeviceCommunicationDriver(control_communication_id);
            _Communication->StartCommunicationTask();
            emit MatchingPolicyChanged(CONTROL_DISCOVERY_DONE_EVENT,
                                       QList<COMMUNICATION_UID>{control_communication_id});
        });
}

void CMatchingControllerAdv::CreateControlDeviceCommunicationDriver(COMMUNICATION_UID control_communication_id)
{
    const auto control_kivon = _Communication->GetKivonControlBase(control_communication_id);
    if (!control_kivon)
        return;
    switch (control_kivon->GetType())
    {
    case DeviceInfoBase::KIVON_USB_CONTROL:
    case DeviceInfoBase::KIVON_ETH_CONTROL:
    {
        std::list<DeviceInfoBase::SERIAL_DEVICE_DESCRIPTOR> found;
        control_kivon->GetDeviceDescriptorList(&found);
        FilterListWithDevicesManaged(found);
        std::vector<SERIAL_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        _Communication->AddKivonSerialDeviceDiscoveredList(control_kivon, &found, &table);
        control_kivon->SetDeviceLookupTable(&table);
        break;
    }
    case DeviceInfoBase::KIVON_DANTE_CONTROL:
    {
        std::list<DeviceInfoBase::ETHERNET_DEVICE_DESCRIPTOR> found;
        control_kivon->GetDeviceDescriptorList(&found);
        FilterListWithDevicesManaged(found);
        std::vector<ETHERNET_DEVICE_ADDRESS_LOOKUP_FIELD> table;
        _Communication->AddKivonDanteDeviceDiscoveredList(control_kivon, &found, &table);
        control_kivon->SetDeviceLookupTable(&table);
        break;
    }
    default: CASSERT_FALSE(); break;
    }
}

// ---- merging into an open run

void CMatchingControllerAdv::MergeDatabase(MATCHING_EVENT event, QList<unsigned long> comm_uids,
                                           QList<unsigned long>& touched)
{
    touched.clear();
    if (event != ETHERNET_DISCOVERY_DONE_EVENT && comm_uids.isEmpty())
    {
        QLOG_WARN() << "Matching Phase - event" << event << "without endpoint: nothing merged";
        return;
    }
    switch (event)
    {
    case USB_CONTROL_ATTACHED_EVENT: AttachUsbKivonControl(comm_uids, touched); break;
    case USB_CONTROL_DETACHED_EVENT:
    case USB_DEVICE_DETACHED_EVENT: DetachDetectedDevice(comm_uids, touched); break;
    case ETHERNET_DISCOVERY_DONE_EVENT: FillDatabase(comm_uids); break;
    case USB_DEVICE_ATTACHED_EVENT: AttachUsbDevice(comm_uids, touched); break;
    case CONTROL_DISCOVERY_DONE_EVENT: ControlDiscoveryDetectedItems(comm_uids, touched); break;
    case DANTE_DISCOVERY_DONE_EVENT: AttachDanteControl(comm_uids, touched); break;
    default: CASSERT_FALSE(); break;
    }
}

void CMatchingControllerAdv::AttachUsbKivonControl(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched)
{
    const auto control = _Communication->GetKivonUsbControl(comm_uids.first());
    if (!control)
        return; // detached again before the merge
    const IP_v4 ip = control->GetDescriptor().ip;
    const ITEM_DATA found = DataBase()->FindDevice(DETECTED_TOPOLOGY, GetKivonControlProduct(control->GetModel()),
                                                   DeviceInfoBase::KIVON_USB_CONTROL,
                                                   IPv4::GetInstance()->To_QString(&ip), QString(), true, 0, QString());
    ITEM_DATA node = found;
    if (found != nullptr && found->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
        found->SetCommunicationUid(control->GetCommunicationUid());
    else
        node = AddKivonControlUsb(control, comm_uids);
    if (node != nullptr)
        touched.append(node->GetUid());
}

void CMatchingControllerAdv::AttachUsbDevice(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched)
{
    const auto device = _Communication->GetKivonUsbDevice(comm_uids.first());
    if (!device)
        return;
    const ITEM_DATA found = DataBase()->FindDevice(
        DETECTED_TOPOLOGY, static_cast<SYNOPTIC_ITEM_PRODUCT>(device->GetDescriptor().identity.ProductValue()),
        DeviceInfoBase::KIVON_USB_DEVICE, QString(), QString::fromStdString(device->GetUsbSerialNumber()), true, 0,
        QString());
    ITEM_DATA node = found;
    if (found != nullptr && found->GetType() == ITEM_DATA_TYPE::USB_DEVICE_ITEM)
        found->SetCommunicationUid(device->GetCommunicationUid());
    else
        node = AddDetectedUsbDevice(device, comm_uids);
    if (node != nullptr)
        touched.append(node->GetUid());
}

void CMatchingControllerAdv::AttachDanteControl(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched)
{
    const auto control = _Communication->GetKivonDanteControl(comm_uids.first());
    if (!control)
        return;
    const ITEM_DATA found =
        DataBase()->FindDevice(DETECTED_TOPOLOGY, CONTROL_DANTE, DeviceInfoBase::KIVON_DANTE_CONTROL, QString(),
                               QString(), true, 0, QString());
    ITEM_DATA node = found;
    if (found != nullptr && found->GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
        found->SetCommunicationUid(control->GetCommunicationUid());
    else
        node = AddDanteControlDevice(control, comm_uids);
    if (node != nullptr)
        touched.append(node->GetUid());
}

void CMatchingControllerAdv::DetachDetectedDevice(const QList<unsigned long>& comm_uids, QList<unsigned long>& touched)
{
    const ITEM_DATA node = DataBase()->GetDeviceByCommUid(DETECTED_TOPOLOGY, comm_uids.first());
    if (node == nullptr)
        return;
    node->SetCommunicationUid(UNDEFINED_COMMUNICATION_UID);
    touched.append(node->GetUid());
}

void CMatchingControllerAdv::ControlDiscoveryDetectedItems(const QList<unsigned long>& comm_uids,
                                                           QList<unsigned long>& touched)
{
    const auto control = _Communication->GetKivonControlBase(comm_uids.first());
    const ITEM_DATA node = DataBase()->GetDeviceByCommUid(DETECTED_TOPOLOGY, comm_uids.first());
    if (!control || node == nullptr)
        return;
    if (control->GetType() == DeviceInfoBase::KIVON_DANTE_CONTROL &&
        node->GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
        LoadDanteDetectedItems(control, node.staticCast<CItemDataDanteControlController>());
    else if (node->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
        LoadKivonDetectedItems(control, node.staticCast<CItemDataKivonControlController>());
    else
        return;
    if (node->IsMatched(false))
    {
        const ITEM_DATA project = DataBase()->GetDeviceByUid(SOFTWARE_TOPOLOGY, node->GetMatchedItemUid());
        if (project != nullptr && project->GetType() == node->GetType())
        {
            const auto project_control = project.staticCast<CItemDataBaseControlController>();
            if (project_control->GetKivonDevices().isEmpty() && project_control->GetSubnetIdKeys().isEmpty())
            {
                if (project->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
                    project.staticCast<CItemDataKivonControlController>()->CopyKivonDevices(node);
                else
                    project.staticCast<CItemDataDanteControlController>()->CopyKivonDevices(node);
            }
            else
                project->RefreshChildsMatch(node);
        }
    }
    touched.append(node->GetUid());
}

void CMatchingControllerAdv::InitializeCoupledStatus()
{
    for (int uid : _Registry->GetSynopticItemUIDs())
    {
        const auto item = CommItem(_Registry, uid);
        if (item.isNull() || item->GetCommDeviceIdentityController().isNull())
            continue;
        if (item->GetCommDeviceIdentityController()->GetProduct() != HALVORI_HV9T)
            continue;
        // The HV9T family looks among its IR uids for a neighbour of the project.
        if (item->metaObject()->indexOfMethod("InitIrCoupledUidDevice()") >= 0)
            QMetaObject::invokeMethod(item.data(), "InitIrCoupledUidDevice", Qt::DirectConnection);
    }
}
