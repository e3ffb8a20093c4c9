#include "main/src/controller/ShellProjectRegistry.h"

#include "QsLogging/QsLog.h"
#include "main/src/controller/SpeakerItemBuilders.h"
#include "main/src/controller/SynopticItemsController.h"

CShellProjectRegistry::CShellProjectRegistry(CSynopticItemsController* registry)
    : _Registry(registry), _Status(registry)
{
}

CShellProjectRegistry::~CShellProjectRegistry()
{
    Stop();
}

void CShellProjectRegistry::Start()
{
    if (_Started)
        return;
    // The families' builders first: the last project is read through them.
    SpeakerItemBuilders::Register();
    _Registry->Initialize();
    _Status.Install();
    ShellServices::RegisterProjectRegistry(this);
    _Started = true;
    QLOG_INFO() << "Project registry started";
}

void CShellProjectRegistry::Stop()
{
    if (!_Started)
        return;
    _Started = false;
    if (ShellServices::GetProjectRegistry() == this)
        ShellServices::RegisterProjectRegistry(nullptr);
    _Status.Uninstall();
    _Registry->Terminate();
    SpeakerItemBuilders::Withdraw();
}

QList<int> CShellProjectRegistry::GetSynopticItemUIDs() const
{
    return _Registry->GetSynopticItemUIDs();
}

bool CShellProjectRegistry::IsDevicesConnect(const QList<int>& uids) const
{
    return _Registry->IsDevicesConnect(uids);
}

bool CShellProjectRegistry::IsDeviceControlCommandInProgress(const QList<int>& uids) const
{
    return _Registry->IsDeviceControlCommandInProgress(uids);
}

void CShellProjectRegistry::DeleteSynopticItems(const QList<int>& uids)
{
    _Registry->DeleteSynopticItems(uids);
}

void CShellProjectRegistry::Clear()
{
    _Registry->Clear();
}

void CShellProjectRegistry::ReloadLastSession()
{
    _Registry->ReloadLastSession();
}
