#include "main/src/controller/ShellProjectRegistry.h"

#include "QsLogging/QsLog.h"
#include "communication_data/CommunicationData.h"
#include "main/src/controller/ControlItemBuilders.h"
#include "main/src/controller/ShellProjectWiring.h"
#include "main/src/controller/SpeakerItemBuilders.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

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
    ControlItemBuilders::Register();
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
    DetachShell();
    if (ShellServices::GetProjectRegistry() == this)
        ShellServices::RegisterProjectRegistry(nullptr);
    _Status.Uninstall();
    _Registry->Terminate();
    ControlItemBuilders::Withdraw();
    SpeakerItemBuilders::Withdraw();
}

void CShellProjectRegistry::AttachShell(CMainViewController* shell)
{
    DetachShell();
    if (shell == nullptr)
        return;
    _Wiring = std::make_unique<CShellProjectWiring>(_Registry, shell);
    _Wiring->Attach();
}

void CShellProjectRegistry::DetachShell()
{
    _Wiring.reset();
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

void CShellProjectRegistry::CheckProjectChanged()
{
    _Registry->CheckProjectChanged();
}

void CShellProjectRegistry::BindDanteControl()
{
    CSynopticItemsController::ITEM_LIST controls;
    _Registry->GetSynopticItemsControllerByItemProduct(controls, CONTROL_DANTE);
    if (controls.isEmpty())
        return;
    // A file is outside input: a second Dante control item is reported, not a failed check.
    if (controls.size() > 1)
    {
        QLOG_WARN() << "The project holds" << controls.size() << "Dante control items; the first is bound";
    }
    const auto control = controls.first().dynamicCast<CCommDeviceSynopticItemController>();
    if (control.isNull())
    {
        QLOG_WARN() << "The Dante control item is not a communicating device: not bound";
        return;
    }
    const auto endpoint = CommunicationData::GetInstance()->CreateDanteControlIfNotExist();
    if (!endpoint)
    {
        QLOG_WARN() << "No Dante control endpoint could be made: the Dante control item waits for discovery";
        return;
    }
    control->SetDanteControlDeviceInfo(endpoint, true);
}
