#pragma once

#include "main/src/controller/ProjectOperationStatus.h"
#include "main/src/controller/ShellServices.h"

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

    QList<int> GetSynopticItemUIDs() const override;
    bool IsDevicesConnect(const QList<int>& uids) const override;
    bool IsDeviceControlCommandInProgress(const QList<int>& uids) const override;
    void DeleteSynopticItems(const QList<int>& uids) override;
    void Clear() override;
    void ReloadLastSession() override;

private:
    CSynopticItemsController* const _Registry;
    CProjectOperationStatus _Status;
    bool _Started = false;
};
