#include "main/src/controller/ShellProjectWiring.h"

#include "QsLogging/QsLog.h"
#include "constants/FileNames.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/controller/ShellServices.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "utility/ApplicationPathDir.h"

#include <QDir>
#include <QFileDialog>

namespace
{
// Registry scenes: 0 the devices, 1 the groups; the same numbers as the shell's first two views.
CGraphicSceneSynopticItemsModel::ITEMS SceneView(int scene)
{
    return scene == 1 ? CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_1
                      : CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_0;
}

QSharedPointer<CCommDeviceSynopticItemController> CommItem(const CSynopticItemsController* registry,
                                                           SYNOPTIC_ITEM_UID uid)
{
    const auto item = registry->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
    return item.isNull() ? nullptr : item.staticCast<CCommDeviceSynopticItemController>();
}

QObject* AsObject(void* service, QObject* object)
{
    return service != nullptr ? object : nullptr;
}
}

CShellProjectWiring::CShellProjectWiring(CSynopticItemsController* registry, CMainViewController* shell)
    : _Registry(registry), _Shell(shell)
{
}

CShellProjectWiring::~CShellProjectWiring()
{
    Detach();
}

void CShellProjectWiring::Attach()
{
    if (_Attached)
        return;
    CMainSceneController* scene = _Shell->GetMainSceneController();
    CGraphicsSceneSynopticItemsController* scene_items = scene->GetSceneItemsController();
    CDiagnosticsManagerController* diagnostics = CDiagnosticsManagerController::GetInstance();

    _Registry->SetSceneController(this);
    _Registry->SetShell(this);
    PROJECT_SIGNAL_RECEIVERS receivers;
    CMatchingControllerInterface* matching = ShellServices::GetMatchingController();
    receivers.matching = AsObject(matching, dynamic_cast<QObject*>(matching));
    receivers.scene = scene;
    receivers.diagnostics = diagnostics;
    COscServerInterface* osc = ShellServices::GetOscServer();
    receivers.osc = AsObject(osc, dynamic_cast<QObject*>(osc));
    _Registry->SetSignalReceivers(receivers);
    scene_items->SetItemsSource(this);
    diagnostics->SetItemsSource(this);

    _Connections << QObject::connect(_Registry, &CSynopticItemsController::AddSynpticItemChanged, scene_items,
                                     &CGraphicsSceneSynopticItemsController::CreateSynopticItemView);
    // The registry deletes the listed items right after these signals: direct calls only.
    _Connections << QObject::connect(_Registry, &CSynopticItemsController::DeleteSynopticItemsChanging, scene_items,
                                     &CGraphicsSceneSynopticItemsController::ManageDeleteSynpticItemsChanging,
                                     Qt::DirectConnection);
    _Connections << QObject::connect(_Registry, &CSynopticItemsController::DeleteSynopticItemsChanging, diagnostics,
                                     &CDiagnosticsManagerController::ManageDeleteSynopticItemsChanging,
                                     Qt::DirectConnection);
    // Queued: the registry has finished the read that announced it.
    _Connections << QObject::connect(_Registry, &CSynopticItemsController::CurrentProjectChanged, _Shell,
                                     &CMainViewController::ManageCurrentProjectChanged, Qt::QueuedConnection);
    _Attached = true;
    QLOG_DEBUG() << "Project registry attached to the main window";
}

void CShellProjectWiring::Detach()
{
    if (!_Attached)
        return;
    _Attached = false;
    for (const QMetaObject::Connection& connection : _Connections)
        QObject::disconnect(connection);
    _Connections.clear();
    _Shell->GetMainSceneController()->GetSceneItemsController()->SetItemsSource(nullptr);
    CDiagnosticsManagerController::GetInstance()->SetItemsSource(nullptr);
    _Registry->SetSignalReceivers(PROJECT_SIGNAL_RECEIVERS());
    _Registry->SetShell(nullptr);
    _Registry->SetSceneController(nullptr);
}

void CShellProjectWiring::StoreCurrentViewData()
{
    _Shell->GetMainSceneController()->StoreCurrentViewData();
}

SCENE_VIEW_INFORMATION CShellProjectWiring::GetViewInformation(int scene)
{
    const auto view = _Shell->GetMainSceneController()->GetViewInformation(SceneView(scene));
    SCENE_VIEW_INFORMATION information;
    information.x = view._Horizontal_Position;
    information.y = view._Vertical_Position;
    information.transform = view._Transform;
    return information;
}

void CShellProjectWiring::SetViewInformation(int scene, const SCENE_VIEW_INFORMATION& information)
{
    CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION view;
    view._Horizontal_Position = information.x;
    view._Vertical_Position = information.y;
    view._Transform = information.transform;
    _Shell->GetMainSceneController()->SetViewInformation(SceneView(scene), view);
}

double CShellProjectWiring::GetTotalZomFactor()
{
    return _Shell->GetMainSceneController()->GetTotalZomFactor();
}

void CShellProjectWiring::SetTotalZomFactor(double factor)
{
    _Shell->GetMainSceneController()->SetTotalZomFactor(factor);
}

void CShellProjectWiring::FullZoom()
{
    _Shell->GetMainSceneController()->FullZoom();
}

double CShellProjectWiring::ScaleValueWithCurrentZoom(double value, bool vertical)
{
    return _Shell->GetMainSceneController()->ScaleValueWithCurrentZoom(value, !vertical);
}

bool CShellProjectWiring::ManageNotifyVenueName()
{
    return _Shell->ManageNotifyVenueName();
}

QString CShellProjectWiring::AskSaveProjectFileName()
{
    QFileDialog dialog(_Shell->GetMainFrameView(), QString(), CApplicationPathDir::GetInstance()->GetProjectDirPath(),
                       PROJECT_FILE_FILTER);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(PROJECT_EXTENSION.mid(1));
    dialog.selectFile(NEW_PROJECT_NAME + PROJECT_EXTENSION);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

QList<SYNOPTIC_ITEM_UID> CShellProjectWiring::GetSynopticItemUIDs() const
{
    return _Registry->GetSynopticItemUIDs();
}

bool CShellProjectWiring::GetCommDeviceIdentity(SYNOPTIC_ITEM_UID uid, int& device_kind, qint32& product) const
{
    const auto item = CommItem(_Registry, uid);
    if (item.isNull() || item->GetIdentityController().isNull())
        return false;
    device_kind = static_cast<int>(item->GetCommDeviceType());
    product = item->GetIdentityController()->GetProduct();
    return true;
}

QList<QGraphicsItem*> CShellProjectWiring::CreateGroupageViews(GROUPAGE_ITEM_TYPE)
{
    // Group views come with the group editors; until then the groups view is empty.
    return {};
}

CDiagnosticsController* CShellProjectWiring::GetItemDiagnostics(SYNOPTIC_ITEM_UID uid) const
{
    const auto item = CommItem(_Registry, uid);
    return item.isNull() ? nullptr : &item->GetDiagnosticsController();
}

qint32 CShellProjectWiring::GetItemProduct(SYNOPTIC_ITEM_UID uid) const
{
    const auto item = CommItem(_Registry, uid);
    return item.isNull() || item->GetIdentityController().isNull() ? UNDEF_PRODUCT
                                                                   : item->GetIdentityController()->GetProduct();
}

bool CShellProjectWiring::IsDeviceConnected(SYNOPTIC_ITEM_UID uid) const
{
    const auto item = CommItem(_Registry, uid);
    return !item.isNull() && item->IsDeviceConnected();
}

QString CShellProjectWiring::GetSystemFirmware(SYNOPTIC_ITEM_UID uid) const
{
    const auto item = CommItem(_Registry, uid);
    return item.isNull() ? QString() : item->GetSystemFirmware();
}
