#pragma once

#include "common/res/src/WidgetBases.h"
#include "main/src/model/ToolbarModels.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;

// Owns the two menus of the main toolbar: the magic menu (developer and support commands) and the
// tools menu. Opens each under the button that was clicked, closes them on a click elsewhere, on
// Escape (magic menu) or after a period without use (tools menu), and deletes each once its
// closing slide has ended. Event-loop thread only.
class CMainToolbarController : public QObject
{
    Q_OBJECT

public:
    enum MENU_TYPE : int
    {
        MAGIC_MENU = 0
    };

    static constexpr int ANIMATION_DURATION_MS = 150;
    static constexpr int X_MARGINS = 60;
    static constexpr int COMMAND_WIDTH_SPACER = 30;
    static constexpr int MENU_PANEL_Y_DISTANCE = 20;
    static constexpr int TOOLS_MENU_IDLE_CLOSURE_MS = 30000;
    static constexpr int TOOLS_MENU_INNER_CLICK_CLOSURE_MS = 300;

    CMainToolbarController();
    ~CMainToolbarController() override;

    void Initialize(QWidget* parent_widget);

    void OpenMenu(const QPoint& point, MENU_TYPE type);
    void OpenMenuMagic(const QPoint& point);
    void ShowMenu(const QPoint& point, CMenuBaseView* menu);
    void CloseMenu(bool animated);
    void OpenMenuTools();
    // The second flag also stops the closure timer.
    void CloseToolsMenu(bool animated, bool stop_timer);
    bool GetToolsMenuViewStatus() const { return !_Current_Tools_Menu.isNull(); }
    void StartClosureTimer(int ms);
    bool IsClosureRunning() const { return _Menu_Closing || _Tools_Menu_Closing; }
    void ManageButtonPressed(QPoint point, Qt::MouseButtons buttons, bool check);
    void ManageClosureMenu();

    CMenuBaseView* GetCurrentMenu() const { return _Current_Menu.data(); }
    CToolbarBaseView* GetCurrentToolsMenu() const { return _Current_Tools_Menu.data(); }
    bool IsClosureTimerActive() const { return _Closure_Timer.isActive(); }

    // The tools menu's closure periods (tests shorten them).
    void SetToolsMenuClosurePeriods(int idle_ms, int inner_click_ms);

    void SetAnimationDuration(int ms) { _Model.SetAnimationDuration(ms); }
    void SetXMargins(int pixels) { _Model.SetXMargins(pixels); }
    void SetCommandWidthSpacer(int pixels) { _Model.SetCommandWidthSpacer(pixels); }
    void SetMenuPanelYDistance(int pixels) { _Model.SetMenuPanelYDistance(pixels); }
    int GetAnimationDuration() const { return _Model.GetAnimationDuration(); }
    int GetXMargins() const { return _Model.GetXMargins(); }
    int GetCommandXSpacer() const { return _Model.GetCommandXSpacer(); }
    int GetMenuPanelYSpacer() const { return _Model.GetMenuPanelYSpacer(); }

public slots:
    void ManageMagicMenuClicked();
    void ManageToolsMenuClicked();
    void ManageMouseButtonPressedOnApplicationChanged(QPoint point, Qt::MouseButtons button);
    void ManageKeyPressedOnApplicationChanged(int key);
    void ManageManuStatusEnded();
    void ManageClosureMenuToolsToolbar();
    void ManageClosureTimeOut();

private:
    // Where a menu opens under the button that sent the click, in the parent widget.
    bool MenuPointUnderSender(QPoint& point);

    CMainToolbarModel _Model;
    QWidget* _Parent_Widget = nullptr;
    QPointer<CMenuBaseView> _Current_Menu;
    QPointer<CToolbarBaseView> _Current_Tools_Menu;
    // One flag per menu: the end of one menu's opening slide must not end the other's closure.
    bool _Menu_Closing = false;
    bool _Tools_Menu_Closing = false;
    QTimer _Closure_Timer;
    int _Idle_Closure_Ms = TOOLS_MENU_IDLE_CLOSURE_MS;
    int _Inner_Click_Closure_Ms = TOOLS_MENU_INNER_CLICK_CLOSURE_MS;
};
