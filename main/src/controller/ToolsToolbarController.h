#pragma once

#include "items/model/SynopticItemTypes.h"
#include "main/src/model/ToolsToolbarModel.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class CToolbarBaseView;
class QWidget;

// Opens and closes the two pop-up toolbars of the tools toolbar: the eye toolbar (which detail
// strip the device views show) and the inspector toolbar (edits of the selected devices). The
// eye toolbar closes after a period without clicks inside it when the settings ask for it.
class CToolsToolbarController : public QObject
{
    Q_OBJECT

public:
    static constexpr int ANIMATION_DURATION_MS = 150;
    static constexpr int X_MARGINS = 20;
    static constexpr int COMMAND_WIDTH_SPACER = 20;
    static constexpr int TOOLBAR_PANEL_Y_SPACER = 20;
    static constexpr int CLOSURE_INACTIVITY_TIME_OUT_MS = 30000;

    CToolsToolbarController();
    ~CToolsToolbarController() override;

    void Initialize();

    void CloseToolbarEye(bool animated, bool force);
    void CloseToolbarInspector(bool animated);
    bool GetToolbarEyeViewStatus() const { return _Current_Toolbar_Eye != nullptr; }
    bool GetToolbarInspectorViewStatus() const { return _Current_Toolbar_Inspector != nullptr; }
    CToolbarBaseView* GetCurrentToolbarEye() const { return _Current_Toolbar_Eye; }
    CToolbarBaseView* GetCurrentToolbarInspector() const { return _Current_Toolbar_Inspector; }
    bool IsEyeClosing() const { return _Eye_Closing; }
    void ManageButtonPressed(QPoint point, Qt::MouseButtons buttons, bool check);
    void StartClosureTimer();
    bool IsClosureTimerActive() const { return _Closure_Timer.isActive(); }

    int GetXMargins() const { return _Model.GetXMargins(); }
    int GetCommandXSpacer() const { return _Model.GetCommandXSpacer(); }
    int GetToolbarPanelYSpacer() const { return _Model.GetToolbarPanelYSpacer(); }
    int GetAnimationDuration() const { return _Model.GetAnimationDuration(); }
    int GetClosureInactivityTimeOut() const { return _Model.GetClosureInactivityTimeOut(); }
    void SetXMargins(int value) { _Model.SetXMargins(value); }
    void SetCommandWidthSpacer(int value) { _Model.SetCommandWidthSpacer(value); }
    void SetToolbarPanelYSpacer(int value) { _Model.SetToolbarPanelYSpacer(value); }
    void SetAnimationDuration(int value) { _Model.SetAnimationDuration(value); }
    void SetClosureInactivityTimeOut(int value) { _Model.SetClosureInactivityTimeOut(value); }

public slots:
    void ManageActionEye();
    void ManageActionInspector();
    void ManageClosureEyeToolbar();
    void ManageClosureInspectorToolbar();
    void ManageClosureTimeOut();
    void ManageDeleteSynopticItemsChanged(bool clear_all, QList<SYNOPTIC_ITEM_UID>* items_uid);
    void ManageChangeSelectionInspectorToolbar();

private:
    void OpenToolbarEye(QWidget* button);
    void OpenToolbarInspector(QWidget* button);
    // The synoptic item type all selected items share; 0 when they differ or none is selected.
    static int GetSelectedItemType();
    static QWidget* MainWindow();
    static QRect MainWindowArea();

    CToolsToolbarModel _Model;
    CToolbarBaseView* _Current_Toolbar_Eye = nullptr;
    bool _Eye_Closing = false;
    QTimer _Closure_Timer;
    CToolbarBaseView* _Current_Toolbar_Inspector = nullptr;
    bool _Inspector_Closing = false;
    QPointer<QWidget> _Inspector_Toolbar_Button;
};
