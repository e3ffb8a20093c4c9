#pragma once

#include "main/src/controller/ProjectOperationStatus.h"
#include "main/src/controller/ShellServices.h"

#include <memory>

class CMainViewController;
class CShellProjectWiring;
class CSynopticItemsController;

// The project registry as the shell asks for it. Start initialises the registry, installs it as
// the tool buttons' operation status and registers it with the shell's services; Stop (after
// communication ended) withdraws both and ends the registry's recovery worker. Event-loop thread.
class CShellProjectRegistry : public CProjectRegistryInterface
{
public:
    explicit CShellProjectRegistry(CSynopticItemsController* registry);
    ~CShellProjectRegistry() override;
    CShellProjectRegistry(const CShellProjectRegistry&) = delete;
    CShellProjectRegistry& operator=(const CShellProjectRegistry&) = delete;

    void Start();
    void Stop();
    // Joins the registry to the main window once it is initialised (before the last session
    // reloads) and parts them before the window goes.
    void AttachShell(CMainViewController* shell);
    void DetachShell();

    QList<int> GetSynopticItemUIDs() const override;
    bool IsDevicesConnect(const QList<int>& uids) const override;
    bool IsDeviceControlCommandInProgress(const QList<int>& uids) const override;
    void DeleteSynopticItems(const QList<int>& uids) override;
    void Clear() override;
    void ReloadLastSession() override;
    void CheckProjectChanged() override;
    void BindDanteControl() override;

private:
    CSynopticItemsController* const _Registry;
    CProjectOperationStatus _Status;
    std::unique_ptr<CShellProjectWiring> _Wiring;
    bool _Started = false;
};
