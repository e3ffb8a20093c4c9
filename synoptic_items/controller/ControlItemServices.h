#pragma once

// Services of later layers that the control-unit items call: the shell's shared control timers
// and the cloud manager's site introduction. Each owner registers its implementation at start-up
// (null to withdraw); until one does, an item logs once that the service is missing and goes on
// (no timer ticks it, no cloud session opens).

#include "iot/IotDefinitionTypes.h"

#include <QList>
#include <QString>

class QObject;

// The 1000 ms control refresh and the 150 ms discovery animation of the shell. A subscriber is
// reached through its slots "ManageControlRefreshTask()" and "ManageControlDiscoveryTask()".
class CControlTimersInterface
{
public:
    virtual ~CControlTimersInterface() = default;
    virtual void ConnectToControlRefreshControlTask(QObject* object, bool connect) = 0;
    virtual void ConnectToControlDiscoveryAnimation(QObject* object, bool connect) = 0;
};

// The cloud manager's introduction of a site with its devices.
class CControlCloudSiteInterface
{
public:
    virtual ~CControlCloudSiteInterface() = default;
    // Fills session_id on success; result names what happened (never empty on failure).
    virtual bool InitSite(int& session_id, const QString& site_name, const QString& description,
                          const QList<PRESENTATION_DEVICE>& devices, QString& result) = 0;
};

namespace ControlItemServices
{
// Event-loop thread registers and reads.
void RegisterTimers(CControlTimersInterface* service);
CControlTimersInterface* GetTimers();
void RegisterCloudSite(CControlCloudSiteInterface* service);
CControlCloudSiteInterface* GetCloudSite();
}
