#pragma once

// A network-control item as far as matching reaches it: once matching bound it to its unit's
// endpoint and announced the end of matching, it has the unit discover its devices, then puts the
// unit on line and keeps the unit's status in the endpoint, so the devices behind it go on line.

#include "main/src/controller/MatchingControllerAdv.h"

#include "communication_data/CommunicationData.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "kivon/KivonControlCommunication.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/model/CommDeviceSynopticItemModel.h"

#include "tests/support/EventLoopWait.h"

#include <QTimer>

#include <boost/pointer_cast.hpp>

namespace vktest
{
class CMatchingTestControl : public CCommDeviceSynopticItemController, public CKivonControlOnlineCommandInterface
{
    Q_OBJECT

public:
    static constexpr unsigned long SENDER = 41;

    CMatchingTestControl()
        : CCommDeviceSynopticItemController(QSharedPointer<CControlCommDeviceSynopticItemModel>::create())
    {
        _Step.setInterval(5);
        connect(&_Step, &QTimer::timeout, this, &CMatchingTestControl::Step);
    }
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override { return SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM; }
    void InitializeObjectData() override
    {
        static const ConfigurationRecord table[] = {
            ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0,
                                CStringDataObjModel(QString(), 32), true, true, NO_LOCK_CONTEXT)};
        SetDataBaseTable(table, 1);
        SetHwAudioConfigurationTable(HW_CONFIGURATION{KIVON_CONTROL, 0.0});
    }
    bool IsOnlineCommandPending() const override { return _Online_Pending; }
    void SetOnlineCommandPending(bool pending) override { _Online_Pending = pending; }
    int finished = 0;
    int aborted = 0;

public slots:
    void ManageMatchingPolicyFinished(COMMUNICATION_UID uid)
    {
        const auto endpoint = Endpoint();
        if (!endpoint || endpoint->GetCommunicationUid() != uid)
            return;
        ++finished;
        _Online_Sent = false;
        _Step.start();
    }
    void ManageMatchingPolicyAborted() { ++aborted; }

private:
    boost::shared_ptr<DeviceInfoKivonControlBase> Endpoint() const
    {
        return boost::dynamic_pointer_cast<DeviceInfoKivonControlBase>(GetDeviceInfoInterface());
    }
    void Step()
    {
        const auto endpoint = Endpoint();
        if (!endpoint)
        {
            _Step.stop();
            return;
        }
        const unsigned long uid = endpoint->GetCommunicationUid();
        const ControlInterface::STATUS status = endpoint->GetDeviceStatus();
        std::vector<unsigned long> devices;
        endpoint->GetDevicesCommunicationUid(&devices);
        if (devices.empty())
        {
            if (status == ControlInterface::OFFLINE_STATUS)
            {
                // The devices come with the Discover reply; going on line waits for them.
                _Online_Pending = true;
                _Sender.DiscoverCommand(uid, SENDER);
                _Step.stop();
            }
            return;
        }
        if (status == ControlInterface::OFFLINE_STATUS && !_Online_Sent)
        {
            _Sender.OnlineCommand(uid, SENDER);
            _Online_Sent = true;
        }
        else if (status == ControlInterface::ONLINE_STATUS)
        {
            endpoint->SetKivonControlStatus(ControlInterface::CONTROL_ITEM_ONLINE);
            _Step.stop();
        }
    }

    QTimer _Step;
    KivonControlCommunication _Sender;
    bool _Online_Pending = false;
    bool _Online_Sent = false;
};

// The matching panel as a user answers it: with the units shown off line, Discover on each
// detected unit, wait until its devices are merged into the panel, then apply with go on line for
// all (accept), close without applying (reject), or apply at once (accept_at_once).
class CMatchingPanelDouble : public CMatchingPanelOpenerInterface
{
public:
    enum ANSWER
    {
        ACCEPT,
        REJECT,
        ACCEPT_AT_ONCE
    };
    explicit CMatchingPanelDouble(ANSWER answer) : _Answer(answer) {}
    int ShowMatchingPanel(CMatchingControllerAdv* controller) override
    {
        ++shown;
        if (_Answer == REJECT)
            return 0;
        if (_Answer == ACCEPT)
        {
            CMatchignItemDataBase* data_base = controller->Data()->DataBase();
            for (const ITEM_DATA& node :
                 data_base->GetDevicesByType(DETECTED_TOPOLOGY, ITEM_DATA_TYPE::KIVON_CONTROL_ITEM))
            {
                const unsigned long uid = node->GetCommunicationUid();
                const auto endpoint = CommunicationData::GetInstance()->GetKivonControlBase(uid);
                const auto control = node.staticCast<CItemDataKivonControlController>();
                if (!endpoint)
                    return 0;
                // As a user would: Discover again while the unit has not reported its devices.
                bool discovered = false;
                for (int attempt = 0; attempt < ATTEMPTS && !discovered; ++attempt)
                {
                    if (!ServeUntil([&] { return endpoint->GetDeviceStatus() == ControlInterface::OFFLINE_STATUS; },
                                    WAIT_MS))
                        return 0;
                    KivonControlCommunication sender;
                    sender.DiscoverCommand(uid, CMatchingTestControl::SENDER);
                    discovered = ServeUntil([&] { return control->GetNumDevice() > 0 && !control->IsCommandPending(); },
                                            WAIT_MS / ATTEMPTS);
                }
                if (!discovered)
                    return 0;
            }
            controller->SetGoOnlineToAllStatus(true);
        }
        return 1;
    }
    int shown = 0;

private:
    static constexpr int WAIT_MS = 20000;
    static constexpr int ATTEMPTS = 5;
    ANSWER _Answer;
};
}
