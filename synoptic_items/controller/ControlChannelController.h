#pragma once

#include "synoptic_items/controller/ControlCommDeviceSynopticItemController.h"

#include <QObject>
#include <QSharedPointer>

// What the view of one line of a control unit shows: the line's devices and LED, and the unit's
// visualization. Relays the unit's line-display changes (queued). Keeps the unit item alive.
class CControlChannelController : public QObject
{
    Q_OBJECT

public:
    explicit CControlChannelController(QSharedPointer<CControlCommDeviceSynopticItemController> control);
    ~CControlChannelController() override;

    void Initialize(int channel_index);
    int GetChannelIndex() const { return _Channel_Index; }
    CControlCommDeviceSynopticItemController::CHANNEL_INFO GetChannelInfo() const;
    int GetVisualizationStatus() const;

signals:
    void ControlRefreshTask();

private:
    void ManageSignalsToSlotsConnections();

    QSharedPointer<CControlCommDeviceSynopticItemController> _Control_Controller;
    int _Channel_Index = 0;
};
