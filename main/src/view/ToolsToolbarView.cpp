#include "main/src/view/ToolsToolbarView.h"

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "global/SynopticItemsInformations.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/view/CustomControl/ToolbarButtons.h"
#include "utility/EventFilterApplication.h"

#include <QSpacerItem>

#include <exception>

CToolsToolbarView::CToolsToolbarView(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setLayout(&_Grid_Layout);
    _Grid_Layout.setSpacing(10);
    _Grid_Layout.setContentsMargins(0, 0, 0, 0);
}

void CToolsToolbarView::Initialize()
{
    connect(CEventFilterApplication::GetInstance(), &CEventFilterApplication::MouseButtonPressedOnApplicationChanged,
            this, &CToolsToolbarView::ManageMouseButtonPressedOnApplicationChanged);
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::NotifyOfficialProductsChanged, this,
            &CToolsToolbarView::ManageNotifyOfficialProductsChanged);
    CreateToolbar();
}

void CToolsToolbarView::AddSpacer(int, int column, int width)
{
    _Grid_Layout.addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, column);
}

void CToolsToolbarView::CreateToolbar()
{
    CMainViewController* main_controller = CMainControllerInterfaces::GetControllerInterface();
    if (main_controller == nullptr)
        return;
    CToolsToolbarController* tools = main_controller->GetToolsToolbarController();
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    try
    {
        CWidgetUtility::GetInstance()->ClearLayout(&_Grid_Layout);
        const int margins = tools->GetXMargins();
        const int spacer = tools->GetCommandXSpacer();
        _Grid_Layout.setContentsMargins(margins, 0, margins, 0);

        auto* eye = new CEyeToolbarButton(this);
        eye->setCheckable(true);
        connect(eye, &QAbstractButton::clicked, tools, &CToolsToolbarController::ManageActionEye);
        _Grid_Layout.addWidget(eye, 0, 0);
        AddSpacer(0, 1, spacer);

        auto* full_zoom = new CFullZoomToolbarButton(this);
        _Grid_Layout.addWidget(full_zoom, 0, 2);
        _Grid_Layout.addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);

        auto* inspector = new CInspectorToolbarButton(this);
        connect(inspector, &QAbstractButton::clicked, tools, &CToolsToolbarController::ManageActionInspector);
        connect(settings, &CGlobalSettingsController::NotifyEnvironmentModeChanged, inspector,
                &CInspectorToolbarButton::UpdateStatus);
        _Grid_Layout.addWidget(inspector, 0, 4);
        AddSpacer(0, 5, spacer);

        auto* store_all = new CStoreAllToolbarButton(this);
        connect(settings, &CGlobalSettingsController::NotifyEnvironmentModeChanged, store_all,
                &CStoreAllToolbarButton::UpdateStatus);
        connect(settings, &CGlobalSettingsController::ShowModeStatusChanged, store_all,
                &CStoreAllToolbarButton::UpdateStatus);
        _Grid_Layout.addWidget(store_all, 0, 6);
        AddSpacer(0, 7, spacer);

        auto* padlock = new CPadlockToolbarButton(this);
        padlock->Initialize();
        connect(padlock, &QAbstractButton::clicked, main_controller, &CMainViewController::ManageShowModeActivation);
        _Grid_Layout.addWidget(padlock, 0, 8);
        AddSpacer(0, 9, spacer);

        auto* discovery = new CDiscoveryToolbarButton(this);
        connect(discovery, &QAbstractButton::clicked, main_controller, &CMainViewController::ManageActionDiscovery);
        connect(settings, &CGlobalSettingsController::NotifyEnvironmentModeChanged, discovery,
                &CDiscoveryToolbarButton::UpdateStatus);
        connect(settings, &CGlobalSettingsController::ShowModeStatusChanged, discovery,
                &CDiscoveryToolbarButton::UpdateStatus);
        _Grid_Layout.addWidget(discovery, 0, 10);

        if (CSynopticItemsInformations::GetInstance()->ProductExist(DANTE_CONTROL_BRAND, DANTE_CONTROL_PRODUCT))
        {
            AddSpacer(0, 11, spacer);
            auto* dante = new CDiscoveryDanteToolbarButton(this);
            connect(dante, &QAbstractButton::clicked, main_controller,
                    &CMainViewController::ManageActionDanteDiscovery);
            connect(settings, &CGlobalSettingsController::NotifyEnvironmentModeChanged, dante,
                    &CDiscoveryDanteToolbarButton::UpdateStatus);
            connect(settings, &CGlobalSettingsController::ShowModeStatusChanged, dante,
                    &CDiscoveryDanteToolbarButton::UpdateStatus);
            _Grid_Layout.addWidget(dante, 0, 12);
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CToolsToolbarView::ManageMouseButtonPressedOnApplicationChanged(QPoint point, Qt::MouseButtons button)
{
    QWidget* parent_widget = parentWidget();
    if (parent_widget == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "parent_widget != NULL");
        return;
    }
    CMainViewController* main_controller = CMainControllerInterfaces::GetControllerInterface();
    if (main_controller != nullptr)
        main_controller->GetToolsToolbarController()->ManageButtonPressed(parent_widget->mapFromGlobal(point), button,
                                                                          true);
}

void CToolsToolbarView::ManageNotifyOfficialProductsChanged()
{
    CreateToolbar();
}

void CToolsToolbarView::paintEvent(QPaintEvent*)
{
    CCustomWidget::PaintStyleSheetLook(this);
}
