#include "main/src/controller/ToolsToolbarController.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/controller/SelectionEditController.h"
#include "main/src/controller/SelectionEditToolbarViews.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "main/src/view/EyeToolbarView.h"
#include "synoptic_items/controller/ItemServices.h"
#include "synoptic_items/controller/SynopticItemController.h"

#include <QPropertyAnimation>

#include <exception>

CToolsToolbarController::CToolsToolbarController() = default;

CToolsToolbarController::~CToolsToolbarController()
{
    delete _Current_Toolbar_Eye;
    delete _Current_Toolbar_Inspector;
}

void CToolsToolbarController::Initialize()
{
    connect(&_Closure_Timer, &QTimer::timeout, this, &CToolsToolbarController::ManageClosureTimeOut);
    _Model.SetAnimationDuration(ANIMATION_DURATION_MS);
    _Model.SetXMargins(X_MARGINS);
    _Model.SetCommandWidthSpacer(COMMAND_WIDTH_SPACER);
    _Model.SetToolbarPanelYSpacer(TOOLBAR_PANEL_Y_SPACER);
    _Model.SetClosureInactivityTimeOut(CLOSURE_INACTIVITY_TIME_OUT_MS);
    if (CMainControllerInterfaces::IsInitialized())
        connect(CMainControllerInterfaces::GetControllerInterface()->GetMainSceneController(),
                &CMainSceneController::NotifySceneSynopticItemsSelectionChanged, this,
                &CToolsToolbarController::ManageChangeSelectionInspectorToolbar,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

QWidget* CToolsToolbarController::MainWindow()
{
    return CMainControllerInterfaces::GetMainFrameView();
}

QRect CToolsToolbarController::MainWindowArea()
{
    QWidget* window = MainWindow();
    if (window == nullptr)
        return QRect();
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

void CToolsToolbarController::ManageActionEye()
{
    if (_Current_Toolbar_Eye == nullptr)
    {
        auto* button = qobject_cast<QWidget*>(sender());
        OpenToolbarEye(button);
        return;
    }
    _Eye_Closing = true;
    _Current_Toolbar_Eye->CloseToolbar(true);
}

void CToolsToolbarController::OpenToolbarEye(QWidget* button)
{
    if (button == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "curr_sender != NULL");
        return;
    }
    try
    {
        QWidget* window = MainWindow();
        auto* toolbar = new CEyeToolbarView(window);
        toolbar->SetAnimationDuration(_Model.GetAnimationDuration());
        toolbar->Initialize();
        connect(toolbar->GetAnimation(), &QPropertyAnimation::finished, this,
                &CToolsToolbarController::ManageClosureEyeToolbar);

        // In the coordinates of the window's central area: centred on the button, its bottom edge
        // half the panel spacer above the button's top edge.
        // In the coordinates of the window the toolbar lives in.
        const QPoint centre = window != nullptr ? button->mapTo(window, button->rect().center()) : button->pos();
        const QPoint top = window != nullptr ? button->mapTo(window, QPoint(0, 0)) : button->pos();
        const int width = toolbar->width();
        const int height = toolbar->height();
        const int left = centre.x() - width / 2;
        const int bottom = top.y() - _Model.GetToolbarPanelYSpacer() / 2 - 1;
        toolbar->SetStartRect(QRect(QPoint(left, bottom + 1), QPoint(left + width - 1, bottom)));
        toolbar->SetEndRect(QRect(QPoint(left, bottom - height + 1), QPoint(left + width - 1, bottom)));
        toolbar->ShowToolbar(MainWindowArea());
        _Current_Toolbar_Eye = toolbar;
        _Eye_Closing = false;
        StartClosureTimer();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CToolsToolbarController::ManageActionInspector()
{
    if (_Current_Toolbar_Inspector != nullptr)
    {
        _Inspector_Closing = true;
        _Current_Toolbar_Inspector->CloseToolbar(true);
        return;
    }
    OpenToolbarInspector(qobject_cast<CInspectorToolbarButton*>(sender()));
}

int CToolsToolbarController::GetSelectedItemType()
{
    if (!CMainControllerInterfaces::IsInitialized())
        return 0;
    QList<int> uids;
    CMainControllerInterfaces::GetControllerInterface()->GetMainSceneController()->GetSelectedSynopticItems(uids);
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    int common = 0;
    for (int index = 0; index < uids.size(); ++index)
    {
        const auto item =
            registry != nullptr
                ? registry->GetSynopticItemControllerByType(uids.at(index), SYNOPTIC_ITEM_TYPE::SYNOPTIC_ITEM)
                : QSharedPointer<CSynopticItemController>();
        if (item.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "item != NULL");
            return 0;
        }
        const int type = static_cast<int>(item->GetSynopticItemType());
        if (index == 0)
            common = type;
        else if (type != common)
            return 0;
    }
    return common;
}

void CToolsToolbarController::OpenToolbarInspector(QWidget* button)
{
    if (button != nullptr)
        _Inspector_Toolbar_Button = button;
    if (_Inspector_Toolbar_Button == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Inspector_Toolbar_Button != NULL");
        return;
    }
    CInspectorToolbarViewFactoryInterface* factory = InspectorToolbarViews::GetFactory();
    if (factory == nullptr)
    {
        QLOG_INFO() << "The inspector toolbar is not available in this build";
        return;
    }
    try
    {
        QWidget* window = MainWindow();
        QWidget* inspector_button = _Inspector_Toolbar_Button;
        const QPoint top_left =
            window != nullptr ? inspector_button->mapTo(window, QPoint(0, 0)) : inspector_button->pos();
        const QPoint centre = window != nullptr ? inspector_button->mapTo(window, inspector_button->rect().center())
                                                : inspector_button->geometry().center();
        const int reference_x = top_left.x() - _Model.GetToolbarPanelYSpacer();
        CToolbarBaseView* toolbar = nullptr;
        if (GetSelectedItemType() == static_cast<int>(SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM))
            toolbar = factory->CreateInspectorAmplifierToolbarView(window, reference_x);
        else
            toolbar = factory->CreateInspectorToolbarView(window, reference_x,
                                                          QSharedPointer<CInspectorController>::create());
        if (toolbar == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "toolbar != NULL");
            return;
        }
        // The manager builds the database for the controller the view holds.
        CGlobalSettingsController::GetInstance()->SetInspectorToolbarActiveStatus(true);
        toolbar->SetAnimationDuration(_Model.GetAnimationDuration());
        connect(toolbar->GetAnimation(), &QPropertyAnimation::finished, this,
                &CToolsToolbarController::ManageClosureInspectorToolbar);
        const int width = toolbar->width();
        const int height = toolbar->height();
        const int top = centre.y() - height / 2;
        toolbar->SetStartRect(QRect(QPoint(reference_x, top), QPoint(reference_x - 1, top + height - 1)));
        toolbar->SetEndRect(QRect(QPoint(reference_x - width, top), QPoint(reference_x - 1, top + height - 1)));
        toolbar->ShowToolbar(MainWindowArea());
        _Current_Toolbar_Inspector = toolbar;
        _Inspector_Closing = false;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CToolsToolbarController::ManageChangeSelectionInspectorToolbar()
{
    if (_Current_Toolbar_Inspector == nullptr || _Inspector_Closing)
        return;
    if (_Inspector_Toolbar_Button == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Inspector_Toolbar_Button != NULL");
        return;
    }
    const bool amplifiers = GetSelectedItemType() == static_cast<int>(SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM);
    const QString wanted =
        amplifiers ? QStringLiteral("CInspectorAmplifierToolbarView") : QStringLiteral("CInspectorToolbarView");
    if (_Current_Toolbar_Inspector->objectName() == wanted)
        return;
    // The open variant goes at once; the other one opens in its place by the same button.
    CToolbarBaseView* old_toolbar = _Current_Toolbar_Inspector;
    disconnect(old_toolbar->GetAnimation(), nullptr, this, nullptr);
    old_toolbar->CloseToolbar(false);
    old_toolbar->deleteLater();
    _Current_Toolbar_Inspector = nullptr;
    _Inspector_Closing = false;
    CGlobalSettingsController::GetInstance()->SetInspectorToolbarActiveStatus(false);
    OpenToolbarInspector(nullptr);
}

void CToolsToolbarController::ManageDeleteSynopticItemsChanged(bool clear_all, QList<SYNOPTIC_ITEM_UID>*)
{
    if (_Current_Toolbar_Inspector == nullptr)
        return;
    // The project as the tool buttons see it.
    if (!clear_all && CControlOperationStatus::GetInstance()->GetSynopticItemsNumber() > 0)
        return;
    _Inspector_Closing = true;
    _Current_Toolbar_Inspector->CloseToolbar(false);
}

void CToolsToolbarController::CloseToolbarEye(bool animated, bool force)
{
    if (_Current_Toolbar_Eye == nullptr)
        return;
    if (!force && !CGlobalSettingsController::GetInstance()->GetDetailToolbarAutomaticClosureStatus())
        return;
    _Eye_Closing = true;
    _Current_Toolbar_Eye->CloseToolbar(animated);
}

void CToolsToolbarController::CloseToolbarInspector(bool animated)
{
    if (_Current_Toolbar_Inspector == nullptr)
        return;
    _Inspector_Closing = true;
    _Current_Toolbar_Inspector->CloseToolbar(animated);
}

void CToolsToolbarController::StartClosureTimer()
{
    _Closure_Timer.stop();
    _Closure_Timer.start(_Model.GetClosureInactivityTimeOut());
}

void CToolsToolbarController::ManageButtonPressed(QPoint point, Qt::MouseButtons, bool check)
{
    if (!check || _Eye_Closing || _Current_Toolbar_Eye == nullptr)
        return;
    if (_Current_Toolbar_Eye->geometry().contains(point))
    {
        StartClosureTimer();
        return;
    }
    if (CGlobalSettingsController::GetInstance()->GetDetailToolbarAutomaticClosureStatus())
    {
        _Eye_Closing = true;
        _Current_Toolbar_Eye->CloseToolbar(true);
    }
}

void CToolsToolbarController::ManageClosureTimeOut()
{
    if (_Current_Toolbar_Eye != nullptr && !_Eye_Closing &&
        CGlobalSettingsController::GetInstance()->GetDetailToolbarAutomaticClosureStatus())
    {
        _Eye_Closing = true;
        _Current_Toolbar_Eye->CloseToolbar(true);
    }
}

void CToolsToolbarController::ManageClosureEyeToolbar()
{
    // The end of an opening slide reaches here too and leaves the toolbar open.
    if (!_Eye_Closing)
        return;
    if (_Current_Toolbar_Eye == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Current_Toolbar_Eye != NULL");
        return;
    }
    _Current_Toolbar_Eye->deleteLater();
    _Current_Toolbar_Eye = nullptr;
    _Eye_Closing = false;
}

void CToolsToolbarController::ManageClosureInspectorToolbar()
{
    if (!_Inspector_Closing)
        return;
    if (_Current_Toolbar_Inspector == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Current_Toolbar_Inspector != NULL");
        return;
    }
    _Current_Toolbar_Inspector->deleteLater();
    _Current_Toolbar_Inspector = nullptr;
    _Inspector_Closing = false;
    CGlobalSettingsController::GetInstance()->SetInspectorToolbarActiveStatus(false);
}
