#include "synoptic_items/controller/ControlChannelController.h"

#include "common/utils/DbgAssert.h"

CControlChannelController::CControlChannelController(QSharedPointer<CControlCommDeviceSynopticItemController> control)
    : _Control_Controller(std::move(control))
{
}

CControlChannelController::~CControlChannelController() = default;

void CControlChannelController::Initialize(int channel_index)
{
    _Channel_Index = channel_index;
    ManageSignalsToSlotsConnections();
}

void CControlChannelController::ManageSignalsToSlotsConnections()
{
    CASSERT_OR(_Control_Controller != NULL)
    {
        return;
    }
    connect(_Control_Controller.data(), &CControlCommDeviceSynopticItemController::ControlRefreshTask, this,
            &CControlChannelController::ControlRefreshTask, Qt::QueuedConnection);
}

CControlCommDeviceSynopticItemController::CHANNEL_INFO CControlChannelController::GetChannelInfo() const
{
    CASSERT_OR(_Control_Controller != NULL)
    {
        return CControlCommDeviceSynopticItemController::CHANNEL_INFO();
    }
    return _Control_Controller->GetChannelInfo(_Channel_Index);
}

int CControlChannelController::GetVisualizationStatus() const
{
    CASSERT_OR(_Control_Controller != NULL)
    {
        return 0;
    }
    return static_cast<int>(_Control_Controller->GetVisualizationController().GetVisualizationStatus());
}
