#pragma once

#include "items/model/ProjectChangeTypes.h"
#include "main/src/controller/KnobToolbarController.h"
#include "main/src/controller/MainKnobController.h"
#include "main/src/controller/MainSceneController.h"
#include "main/src/controller/MainToolbarController.h"
#include "main/src/controller/SelectionEditManagerController.h"
#include "main/src/controller/ShortcutsController.h"
#include "main/src/controller/ToolsToolbarController.h"
#include "main/src/view/MainWindowView.h"
#include "synoptic_items/controller/ItemServices.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class CMainToolbarView;
class CMuteAllPanel;
class QAction;
class CWaitingPanelInterface;
class CChildWidgetBaseView;
class CFitToViewPanel;

// The top controller of the application: owns the main window and the sub-controllers, starts the
// application-wide services in a fixed order, starts device communication once the window is up
// and shuts everything down in order. Event-loop thread only.
class CMainViewController : public QObject, public CMainWindowFitToViewInterface
{
    Q_OBJECT

public:
    // How long after the window shows the start-up is finished (tests shorten it).
    static constexpr int START_UP_FINISHED_DELAY_MS = 400;
    // The keys of the debug chord, pressed in this order.
    static const QList<int> DEBUG_CHORD;
    // The setting from which the not-official-products code is derived with the date (empty: no
    // code opens that mode).
    static constexpr const char* NOT_OFFICIAL_PRODUCTS_CODE_SETTING = "Debug/not_official_products_code_base";

    CMainViewController();
    ~CMainViewController() override;

    int Initialize();
    bool Terminate();

    QWidget* GetMainFrameView() { return &_Main_Frame_View; }
    CMainWindowView* GetMainWindowView() { return &_Main_Frame_View; }
    CToolsToolbarController* GetToolsToolbarController() { return &_Tools_Toolbar_Controller; }
    CMainSceneController* GetMainSceneController() { return &_Main_Scene_Controller; }
    CMainKnobController* GetMainKnobController() { return &_Main_Knob_Controller; }
    CKnobToolbarController* GetKnobToolbarController() { return &_Knob_Toolbar_Controller; }
    CShortcutsController* GetShortcutsController() { return &_Shortcuts_Controller; }
    CInspectorManagerController* GetInspectorManagerController() { return &_Inspector_Manager_Controller; }
    CMainToolbarController* GetMainToolbarController() { return &_Main_Toolbar_Controller; }
    CMainToolbarView* GetMainToolbarView() const { return _Main_Toolbar_View; }
    // The window's keyboard commands (close, full screen, refresh), in that order.
    const QList<QAction*>& GetShortcutActions() const { return _Shortcut_Actions; }
    CCommonMainKnobView* GetMainKnobView() const { return _Main_Knob_View; }

    // The handler that opens files and folders for the debug tools (tests never launch anything).
    using DesktopHandler = std::function<bool(const QUrl&)>;
    void SetDesktopHandler(DesktopHandler handler);
    void SetStartUpFinishedDelay(int delay_ms) { _Start_Up_Finished_Delay_Ms = delay_ms; }

    // The not-official-products code of a day: the configured base plus the day's number (ddMM);
    // -1 when no base is configured.
    static int GetNotOfficialProductsCode(const QDate& date);

    // Steps of Initialize, public for the start-up benchmark's split.
    void InitializeGlobalManagementApplication();
    int InitializeControllers();
    bool LaunchUpdateSoftware();
    void InitializeBackgroundTools();
    void TerminateBackgroundTools();
    void InitializeGeometryApplication();
    void InitializeCommunication();
    // The links' callbacks are given once per process; Start and Stop may repeat.
    static void InitializeLinksOnce();
    void EndUpCommunication();
    void StoreApplicationGeometry();

    const QList<int>& GetPressedDebugKeys() const { return _Pressed_Debug_Keys; }
    CMuteAllPanel* GetMuteAllPanel() const { return _Mute_All_Panel; }
    CWaitingPanelInterface* GetWaitingPanel();
    bool IsStartUpFinished() const { return _Start_Up_Finished; }
    // The open fit-to-view panel, null when none is open.
    CFitToViewPanel* GetFitToViewPanel() const;
    // A scene item asks for full screen (a double click): the fit-to-view toggle.
    void RequestItemToFitToView(int uid, ITEM_TYPE item_type) override;

signals:
    void NotifyPropertyPanelClosed();

public slots:
    // Start-up and shut-down.
    void ShowApplication();
    void CheckApplicationStartUpFinished();
    void ManagePanelIotLoginView(bool from_startup);
    void CloseToolbar();

    // Skin, keys, window state and notifications.
    void ManageNotifyApplicationSkinChanged();
    void ManageUpdateAfterSkinChanged();
    void ManageNotifyFullScreenChanged(bool status);
    void ManageKeyPressedOnApplicationChanged(int key);
    void ManageKeyPressedOnApplicationChangedDbg(int key);
    void ManageKeyReleasedOnApplicationChangedDbg(int key);
    // Queued from the project registry: after a read or a recovery, the Dante control is bound and
    // the scene rebuilt with the project's view.
    void ManageCurrentProjectChanged(PROJECT_CHANGED value, QString file_name);
    void ManageIotErrorMessageEmitting();
    void ManageIotWarningMessageEmitting();
    void ManageIotInfoMessageEmitting();
    void ManageNotifyGlobalMuteChanged(bool status);
    void ManageUnMuteAllButtonPress();
    void ShowWaitingPanel(const QString& central_icon_filename, QWidget* parent);
    void CloseWaitingPanel();
    int ManageOpeningWarningErrorPanelView();

    // Items, discovery and modes.
    void ManageKnobAction(CKnobToolbarController::KNOB_TOOLBAR_TYPE action);
    void ManageActionAddItem();
    void ManageActionRemoveItems();
    void ManageActionRemoveAllItems();
    void ManageActionMatchingItem();
    void ManageActionDiscovery();
    void ManageActionDanteDiscovery();
    void ManageGlobalMuteActivation();
    void ManageShowModeActivation();
    void ManageActionChangeDetailVisualization();
    void ManagePanelControlClicked();
    void ManageCloudIconClicked();
    void OpenPanelControl(int panel_type);
    // The venue-name panel for the project registry; true when the user confirmed a name.
    bool ManageNotifyVenueName();

    // Device panels.
    void ManageItemFitToViewPanelOpening(SYNOPTIC_ITEM_UID item_uid, ITEM_TYPE item_type);

    // Debug tools.
    void ManageActionOpenLogFile();
    void ManageActionOpenAssertFile();
    void ManageActionOpenAppFolderFile();
    void ManageActionRunUnitTests();
    void ManageActionShowStyledColors();
    void ManageActionReloadStylesheet();
    void ManageActionShowOfficialProducts();
    void ManageActionImportDebugInformation();
    void ManageActionShowOscDictionary();
    void ManageDownloadLogTelemetryDevice();
    void ManageToggleFullScreen();
    void ManageRefreshActionStatus();

private:
    // The widgets' pop-ups open in the main window and close on the scene's zoom; items ask for
    // full screen through the item services.
    void ConnectDevicePanels();
    void DisconnectDevicePanels();
    // The main toolbar's menu closes first for most debug tools.
    void CloseMainMenu();
    void InitializeMainKnobController();
    void InitializeMainToolbarController();
    void InitializeShortcutActions();
    void ManageIotMessage(int message_type);
    void OpenDebugLevelPrompt();
    void OpenDesktopPath(const QString& path);
    // Shows a panel content MODAL with the overlay in a frame on the main window; 0 when none.
    int ShowModalPanel(CChildWidgetBaseView* content);

    const QString _Mute_All_Question;
    const QString _Show_Mode_On_Question;
    const QString _Show_Mode_Off_Question;
    const QString _Store_All_Notice;
    CMainWindowView _Main_Frame_View;
    // After the window: the scene goes before the window that holds its view.
    CMainSceneController _Main_Scene_Controller;
    CKnobToolbarController _Knob_Toolbar_Controller;
    CMainKnobController _Main_Knob_Controller{&_Knob_Toolbar_Controller};
    CCommonMainKnobView* _Main_Knob_View = nullptr;
    CShortcutsController _Shortcuts_Controller;
    CToolsToolbarController _Tools_Toolbar_Controller;
    CInspectorManagerController _Inspector_Manager_Controller;
    CMainToolbarController _Main_Toolbar_Controller;
    CMainToolbarView* _Main_Toolbar_View = nullptr;
    QList<QAction*> _Shortcut_Actions;
    CMuteAllPanel* _Mute_All_Panel = nullptr;
    CWaitingPanelInterface* _Waiting_Panel = nullptr;
    bool _Venue_Name_Panel_Busy = false;
    QPointer<CChildWidgetBaseView> _Panel_Control_Content;
    QPointer<CFitToViewPanel> _Fit_To_View_Panel;
    QList<int> _Pressed_Debug_Keys;
    QMutex _Matching_Guard;

    DesktopHandler _Desktop_Handler;
    int _Start_Up_Finished_Delay_Ms = START_UP_FINISHED_DELAY_MS;
    bool _Start_Up_Finished = false;
    bool _Communication_Started = false;
};
