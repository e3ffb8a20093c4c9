#include "main/src/controller/MainToolbarController.h"

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "main/src/view/MenuViews.h"
#include "utility/EventFilterApplication.h"

#include <QAbstractButton>
#include <QWidget>

#include <exception>

CMainToolbarController::CMainToolbarController()
{
    _Closure_Timer.setSingleShot(true);
}

CMainToolbarController::~CMainToolbarController()
{
    delete _Current_Menu.data();
    delete _Current_Tools_Menu.data();
}

void CMainToolbarController::Initialize(QWidget* parent_widget)
{
    CASSERT(parent_widget != NULL);
    _Parent_Widget = parent_widget;
    CEventFilterApplication* filter = CEventFilterApplication::GetInstance();
    connect(filter, &CEventFilterApplication::MouseButtonPressedOnApplicationChanged, this,
            &CMainToolbarController::ManageMouseButtonPressedOnApplicationChanged, Qt::UniqueConnection);
    connect(filter, &CEventFilterApplication::KeyPressedOnApplicationChanged, this,
            &CMainToolbarController::ManageKeyPressedOnApplicationChanged, Qt::UniqueConnection);
    connect(&_Closure_Timer, &QTimer::timeout, this, &CMainToolbarController::ManageClosureTimeOut,
            Qt::UniqueConnection);
    _Model.SetAnimationDuration(ANIMATION_DURATION_MS);
    _Model.SetXMargins(X_MARGINS);
    _Model.SetCommandWidthSpacer(COMMAND_WIDTH_SPACER);
    _Model.SetMenuPanelYDistance(MENU_PANEL_Y_DISTANCE);
}

void CMainToolbarController::SetToolsMenuClosurePeriods(int idle_ms, int inner_click_ms)
{
    _Idle_Closure_Ms = idle_ms;
    _Inner_Click_Closure_Ms = inner_click_ms;
}

bool CMainToolbarController::MenuPointUnderSender(QPoint& point)
{
    auto* button = qobject_cast<QWidget*>(sender());
    CASSERT_OR(button != NULL)
    {
        return false;
    }
    CASSERT_OR(_Parent_Widget != NULL)
    {
        return false;
    }
    // The button's bottom-left corner, in the widget the menus live in.
    const QPoint bottom_left = button->parentWidget() != nullptr
                                   ? button->mapTo(_Parent_Widget, QPoint(0, button->height() - 1))
                                   : QPoint(0, button->height() - 1);
    point = QPoint(bottom_left.x(), bottom_left.y() + _Model.GetMenuPanelYSpacer());
    return true;
}

void CMainToolbarController::ManageMagicMenuClicked()
{
    if (!_Current_Menu.isNull())
    {
        CloseMenu(true);
        return;
    }
    if (IsClosureRunning())
        return;
    QPoint point;
    if (!MenuPointUnderSender(point))
        return;
    OpenMenu(point, MAGIC_MENU);
}

void CMainToolbarController::OpenMenu(const QPoint& point, MENU_TYPE type)
{
    CASSERT_OR(_Current_Menu == NULL)
    {
        return;
    }
    switch (type)
    {
    case MAGIC_MENU: OpenMenuMagic(point); break;
    default: CASSERT_FALSE(); break;
    }
}

void CMainToolbarController::OpenMenuMagic(const QPoint& point)
{
    CASSERT_OR(_Parent_Widget != NULL)
    {
        return;
    }
    try
    {
        auto* menu = new CMenuMagicView(_Parent_Widget);
        connect(menu, &CMenuBaseView::ManuStatusEnded, this, &CMainToolbarController::ManageManuStatusEnded);
        menu->Initialize();
        ShowMenu(point, menu);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainToolbarController::ShowMenu(const QPoint& point, CMenuBaseView* menu)
{
    CASSERT_OR(menu != NULL)
    {
        return;
    }
    const int width = menu->width();
    const int height = menu->height();
    // A strip of zero height at the point, unrolling downwards.
    menu->SetStartRect(QRect(point, QPoint(point.x() + width - 1, point.y() - 1)));
    menu->SetEndRect(QRect(point, QPoint(point.x() + width - 1, point.y() + height - 1)));
    menu->ShowMenu();
    _Current_Menu = menu;
    _Menu_Closing = false;
}

void CMainToolbarController::CloseMenu(bool animated)
{
    // A second animated close while the menu slides out changes nothing.
    if (_Current_Menu.isNull() || (_Menu_Closing && animated))
        return;
    _Menu_Closing = true;
    _Current_Menu->CloseMenu(animated);
}

void CMainToolbarController::ManageToolsMenuClicked()
{
    if (!_Current_Tools_Menu.isNull())
    {
        CloseToolsMenu(true, false);
        return;
    }
    OpenMenuTools();
}

void CMainToolbarController::OpenMenuTools()
{
    CASSERT_OR(_Parent_Widget != NULL)
    {
        return;
    }
    QPoint point;
    if (!MenuPointUnderSender(point))
        return;
    try
    {
        auto* menu = new CMenuToolsView(_Parent_Widget);
        menu->SetAnimationDuration(_Model.GetAnimationDuration());
        menu->Initialize();
        connect(menu->GetAnimation(), &QAbstractAnimation::finished, this,
                &CMainToolbarController::ManageClosureMenuToolsToolbar);
        const int width = menu->width();
        const int height = menu->height();
        menu->SetStartRect(QRect(point, QPoint(point.x() + width - 1, point.y() - 1)));
        menu->SetEndRect(QRect(point, QPoint(point.x() + width - 1, point.y() + height - 1)));
        QWidget* frame = _Parent_Widget->window();
        menu->ShowToolbar(QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()));
        _Current_Tools_Menu = menu;
        _Tools_Menu_Closing = false;
        StartClosureTimer(_Idle_Closure_Ms);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainToolbarController::CloseToolsMenu(bool animated, bool stop_timer)
{
    if (stop_timer)
        _Closure_Timer.stop();
    if (_Current_Tools_Menu.isNull() || (_Tools_Menu_Closing && animated))
        return;
    _Tools_Menu_Closing = true;
    _Current_Tools_Menu->CloseToolbar(animated);
}

void CMainToolbarController::StartClosureTimer(int ms)
{
    _Closure_Timer.start(ms);
}

void CMainToolbarController::ManageMouseButtonPressedOnApplicationChanged(QPoint point, Qt::MouseButtons button)
{
    CASSERT_OR(_Parent_Widget != NULL)
    {
        return;
    }
    ManageButtonPressed(_Parent_Widget->mapFromGlobal(point), button, true);
}

void CMainToolbarController::ManageButtonPressed(QPoint point, Qt::MouseButtons, bool check)
{
    if (!check || IsClosureRunning())
        return;
    // A click inside the magic menu leaves it open.
    if (!_Current_Menu.isNull() && !_Current_Menu->geometry().contains(point))
        CloseMenu(true);
    if (IsClosureRunning() || _Current_Tools_Menu.isNull())
        return;
    if (_Current_Tools_Menu->geometry().contains(point))
        StartClosureTimer(_Inner_Click_Closure_Ms);
    else
        CloseToolsMenu(true, true);
}

void CMainToolbarController::ManageKeyPressedOnApplicationChanged(int key)
{
    if (key == Qt::Key_Escape && !_Current_Menu.isNull())
        CloseMenu(true);
}

void CMainToolbarController::ManageClosureTimeOut()
{
    CloseToolsMenu(true, false);
}

void CMainToolbarController::ManageManuStatusEnded()
{
    ManageClosureMenu();
}

void CMainToolbarController::ManageClosureMenu()
{
    // The end of the opening slide reaches here too and leaves the menu open.
    if (!_Menu_Closing)
        return;
    _Menu_Closing = false;
    CASSERT_OR(_Current_Menu != NULL)
    {
        return;
    }
    _Current_Menu->deleteLater();
    _Current_Menu.clear();
}

void CMainToolbarController::ManageClosureMenuToolsToolbar()
{
    if (!_Tools_Menu_Closing)
        return;
    _Tools_Menu_Closing = false;
    CASSERT_OR(_Current_Tools_Menu != NULL)
    {
        return;
    }
    _Current_Tools_Menu->deleteLater();
    _Current_Tools_Menu.clear();
}
