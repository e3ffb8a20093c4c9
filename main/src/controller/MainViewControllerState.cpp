// The main view controller's handlers of application state: skin, keys, the debug prompt, cloud
// messages and the mute-all and waiting overlays.
#include "main/src/controller/MainViewController.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelAssertView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ShellPanels.h"
#include "main/src/controller/ShellServices.h"
#include "main/src/view/CustomControl/PanelControls.h"
#include "utility/ApplicationSkin.h"

#include <QApplication>
#include <QDate>
#include <QSettings>

#include <exception>

const QList<int> CMainViewController::DEBUG_CHORD = {Qt::Key_Control, Qt::Key_D, Qt::Key_B};

void CMainViewController::ManageNotifyApplicationSkinChanged()
{
    // A skin other than light or dark is reported by the path lookup; the sheets then apply
    // without skin variables.
    CApplicationSkin::Apply();
}

void CMainViewController::ManageUpdateAfterSkinChanged()
{
    _Main_Knob_Controller.InitializeConfigurationColors();
    _Main_Scene_Controller.UpdateView();
    _Main_Frame_View.update();
}

void CMainViewController::ManageKnobAction(CKnobToolbarController::KNOB_TOOLBAR_TYPE action)
{
    if (action == CKnobToolbarController::ITEM_TOOLBAR)
        return;
    _Tools_Toolbar_Controller.CloseToolbarInspector(true);
    _Tools_Toolbar_Controller.CloseToolbarEye(true, true);
    if (action == CKnobToolbarController::CENTRAL_BUTTON)
        ManageOpeningWarningErrorPanelView();
}

void CMainViewController::ManageNotifyFullScreenChanged(bool status)
{
    _Main_Frame_View.ManageApplicationFullScreen(status);
}

void CMainViewController::ManageKeyPressedOnApplicationChanged(int key)
{
    if (key == Qt::Key_Escape && _Main_Frame_View.isFullScreen())
        CGlobalSettingsController::GetInstance()->SetFullScreen(false);
}

void CMainViewController::ManageKeyPressedOnApplicationChangedDbg(int key)
{
    if (CGlobalSettingsController::GetInstance()->GetShowModeStatus())
        return;
    // Only the chord's keys are recorded, so other keys held meanwhile do not break it; its keys
    // must come in its order.
    if (DEBUG_CHORD.contains(key) && !_Pressed_Debug_Keys.contains(key))
        _Pressed_Debug_Keys.append(key);
    if (_Pressed_Debug_Keys == DEBUG_CHORD)
        OpenDebugLevelPrompt();
}

void CMainViewController::ManageKeyReleasedOnApplicationChangedDbg(int key)
{
    _Pressed_Debug_Keys.removeOne(key);
}

int CMainViewController::GetNotOfficialProductsCode(const QDate& date)
{
    bool ok = false;
    const int base =
        QSettings().value(QLatin1String(NOT_OFFICIAL_PRODUCTS_CODE_SETTING)).toString().trimmed().toInt(&ok);
    if (!ok || base <= 0)
        return -1;
    return base + date.day() * 100 + date.month();
}

void CMainViewController::OpenDebugLevelPrompt()
{
    // The prompt's own keys are released inside its modal loop; the chord starts afresh after it.
    _Pressed_Debug_Keys.clear();
    try
    {
        CPanelBaseView frame(&_Main_Frame_View, false);
        auto* content = new CPanelDebugLevelView(&frame);
        frame.SetChildWidget(content);
        frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), true);
        const int code = content->GetCode();
        CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
        const unsigned short access_code = CGlobalSettingsController::GetDebugToolsAccessCode();
        const int not_official_code = GetNotOfficialProductsCode(QDate::currentDate());
        if (access_code != 0 && code == access_code)
        {
            settings->SetDebugToolsLevel(access_code);
        }
        else if (not_official_code > 0 && code == not_official_code)
        {
            settings->SetNotOfficialProductsKey(CGlobalSettingsController::GetComputerDigest());
        }
        else
        {
            settings->SetDebugToolsLevel(0);
            settings->SetNotOfficialProductsKey(QString());
        }
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainViewController::ManageIotMessage(int message_type)
{
    CCloudManagerInterface* cloud = ShellServices::GetCloudManager();
    if (cloud == nullptr)
        return;
    const QString message = cloud->PopLastMessage();
    // An empty message comes from outside: it is logged, not shown.
    if (message.isEmpty())
    {
        QLOG_WARN() << "The cloud manager announced a message without text";
        return;
    }
    CMessageView::GetInstance()->ShowPredefinitedMessage(static_cast<CMessageView::MESSAGETYPE>(message_type), message,
                                                         false);
}

void CMainViewController::ManageIotErrorMessageEmitting()
{
    ManageIotMessage(CMessageView::MSG_ERROR);
}

void CMainViewController::ManageIotWarningMessageEmitting()
{
    ManageIotMessage(CMessageView::MSG_ALERT);
}

void CMainViewController::ManageIotInfoMessageEmitting()
{
    ManageIotMessage(CMessageView::MSG_INFO);
}

void CMainViewController::ManageNotifyGlobalMuteChanged(bool status)
{
    if (status)
    {
        if (_Mute_All_Panel != nullptr)
            return;
        try
        {
            _Mute_All_Panel = new CMuteAllPanel(&_Main_Frame_View);
            _Mute_All_Panel->setAttribute(Qt::WA_DeleteOnClose);
            _Mute_All_Panel->setGeometry(0, 0, _Main_Frame_View.width(), _Main_Frame_View.height());
            _Mute_All_Panel->show();
            connect(_Mute_All_Panel, &CMuteAllPanel::UnMuteAllButtonPressed, this,
                    &CMainViewController::ManageUnMuteAllButtonPress);
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
        return;
    }
    if (_Mute_All_Panel == nullptr)
        return;
    _Mute_All_Panel->close();
    _Mute_All_Panel = nullptr;
}

void CMainViewController::ManageUnMuteAllButtonPress()
{
    CGlobalSettingsController::GetInstance()->SetGlobalMute(false);
}

void CMainViewController::ShowWaitingPanel(const QString& central_icon_filename, QWidget* parent)
{
    if (central_icon_filename.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "!central_icon_filename.isEmpty()");
    const auto& factory = ShellPanels::Factories().waiting_panel;
    if (!factory)
    {
        QLOG_INFO() << "The waiting panel is not available in this build";
        return;
    }
    if (_Waiting_Panel != nullptr)
        CloseWaitingPanel();
    try
    {
        _Waiting_Panel = factory(central_icon_filename, parent != nullptr ? parent : &_Main_Frame_View);
        if (_Waiting_Panel == nullptr || _Waiting_Panel->GetWidget() == nullptr)
            return;
        QWidget* widget = _Waiting_Panel->GetWidget();
        widget->setAttribute(Qt::WA_DeleteOnClose);
        widget->setGeometry(0, 0, _Main_Frame_View.width(), _Main_Frame_View.height());
        widget->show();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainViewController::CloseWaitingPanel()
{
    if (_Waiting_Panel == nullptr)
        return;
    if (QWidget* widget = _Waiting_Panel->GetWidget())
        widget->close();
    _Waiting_Panel = nullptr;
}

CWaitingPanelInterface* CMainViewController::GetWaitingPanel()
{
    if (_Waiting_Panel == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "_Waiting_Panel != NULL");
    return _Waiting_Panel;
}

void CMainViewController::ManageCurrentProjectChanged(PROJECT_CHANGED value, QString)
{
    if (value != PROJECT_OPENED && value != PROJECT_RECOVERED)
        return;
    if (CProjectRegistryInterface* registry = ShellServices::GetProjectRegistry())
        registry->BindDanteControl();
    _Main_Scene_Controller.UpdateView();
}

bool CMainViewController::ManageNotifyVenueName()
{
    if (_Venue_Name_Panel_Busy)
    {
        // Asked again while the panel is up (a second save): the first answer serves both.
        while (_Venue_Name_Panel_Busy)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        return true;
    }
    const auto& factory = ShellPanels::Factories().venue_name;
    if (!factory)
    {
        QLOG_INFO() << "The venue-name panel is not available in this build";
        return false;
    }
    _Venue_Name_Panel_Busy = true;
    int result = 0;
    try
    {
        result = ShowModalPanel(factory());
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    _Venue_Name_Panel_Busy = false;
    // The panel ignores cancel: it closes only once a name is confirmed.
    CASSERT_OR(result == 1)
    {
        return false;
    }
    return true;
}

int CMainViewController::ManageOpeningWarningErrorPanelView()
{
    const auto& factory = ShellPanels::Factories().log_messages;
    if (!factory)
    {
        QLOG_INFO() << "The log messages panel is not available in this build";
        return 0;
    }
    try
    {
        return ShowModalPanel(factory());
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return 0;
    }
}
