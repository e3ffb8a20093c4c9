#pragma once

#include "main/src/controller/DiagnosticsManagerController.h"
#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "main/src/controller/ProjectRegistryServices.h"

#include <QMetaObject>
#include <QVector>

class CMainViewController;
class CSynopticItemsController;

// Joins the project registry and the main window once both exist: the registry sees the main
// scene (zoom and the views stored in project files), the save dialog and the venue panel; the
// scene and the diagnostics manager see the project's items; item signals reach the scene, the
// diagnostics manager, matching and OSC. Attached before the last session reloads, detached
// before the main window goes. Event-loop thread.
class CShellProjectWiring : public CProjectSceneInterface,
                            public CProjectShellInterface,
                            public CSceneItemsSourceInterface,
                            public CDiagnosticsItemsSourceInterface
{
public:
    CShellProjectWiring(CSynopticItemsController* registry, CMainViewController* shell);
    ~CShellProjectWiring() override;
    CShellProjectWiring(const CShellProjectWiring&) = delete;
    CShellProjectWiring& operator=(const CShellProjectWiring&) = delete;

    void Attach();
    void Detach();
    bool IsAttached() const { return _Attached; }

    // The main scene as the registry uses it.
    void StoreCurrentViewData() override;
    SCENE_VIEW_INFORMATION GetViewInformation(int scene) override;
    void SetViewInformation(int scene, const SCENE_VIEW_INFORMATION& information) override;
    double GetTotalZomFactor() override;
    void SetTotalZomFactor(double factor) override;
    void FullZoom() override;
    double ScaleValueWithCurrentZoom(double value, bool vertical) override;

    // The main view's panels.
    bool ManageNotifyVenueName() override;
    QString AskSaveProjectFileName() override;

    // The project's items for the scene and for the diagnostics manager.
    QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const override;
    bool GetCommDeviceIdentity(SYNOPTIC_ITEM_UID uid, int& device_kind, qint32& product) const override;
    QList<QGraphicsItem*> CreateGroupageViews(GROUPAGE_ITEM_TYPE type) override;
    CDiagnosticsController* GetItemDiagnostics(SYNOPTIC_ITEM_UID uid) const override;
    qint32 GetItemProduct(SYNOPTIC_ITEM_UID uid) const override;
    bool IsDeviceConnected(SYNOPTIC_ITEM_UID uid) const override;
    QString GetSystemFirmware(SYNOPTIC_ITEM_UID uid) const override;

private:
    CSynopticItemsController* const _Registry;
    CMainViewController* const _Shell;
    QVector<QMetaObject::Connection> _Connections;
    bool _Attached = false;
};
