// The main view controller's commands about devices and application modes.
#include "main/src/controller/MainViewController.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/utils/CustomCursor.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ShellPanels.h"
#include "main/src/controller/ShellServices.h"
#include "main/src/view/EyeToolbarView.h"
#include "utility/MutexTryLocker.h"

#include <exception>

namespace
{
const QString ETHERNET_WAITING_ICON = QStringLiteral(":/icons/ethernet.png");
const QString MUTE_QUESTION_ICON = QStringLiteral(":/icons/mute_status_muted.png");
const QString SHOW_MODE_ON_ICON = QStringLiteral(":/icons/padlock_close_on.png");
const QString SHOW_MODE_OFF_ICON = QStringLiteral(":/icons/padlock_open_on.png");
constexpr int PANEL_PREFERENCES = 5;
constexpr int PANEL_CLOUD = 8;

CPanelMessageView::MESSAGE_BUTTON AskApplyOrCancel(const QString& text, const QString& icon)
{
    return CMessageView::GetInstance()->ShowMessage(
        CMessageView::ApplicationTitle(), text,
        CPanelMessageView::MESSAGE_BUTTONS(CPanelMessageView::APPLY_BUTTON | CPanelMessageView::CANCEL_BUTTON), icon,
        CPanelMessageView::NO_BUTTON, false);
}
}

void CMainViewController::ManageActionAddItem()
{
    const auto& factory = ShellPanels::Factories().add_items;
    if (!factory)
    {
        QLOG_INFO() << "The add-devices panel is not available in this build";
        return;
    }
    try
    {
        if (ShowModalPanel(factory()) != 1)
            return;
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CMainViewController::ManageActionRemoveItems()
{
    CProjectRegistryInterface* registry = ShellServices::GetProjectRegistry();
    if (registry == nullptr)
    {
        QLOG_INFO() << "No project registry in this build: nothing to remove";
        return;
    }
    if (CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_QUESTION,
                                                             QStringLiteral("Are you sure to delete selected devices?"),
                                                             false) != CPanelMessageView::APPLY_BUTTON)
        return;
    CCustomCursor cursor(Qt::WaitCursor);
    QList<int> selected;
    if (_Main_Scene_Controller.GetSelectedSynopticItems(selected))
        registry->DeleteSynopticItems(selected);
}

void CMainViewController::ManageActionRemoveAllItems()
{
    CProjectRegistryInterface* registry = ShellServices::GetProjectRegistry();
    if (registry == nullptr)
    {
        QLOG_INFO() << "No project registry in this build: nothing to remove";
        return;
    }
    if (CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_QUESTION,
                                                             QStringLiteral("Are you sure to delete all devices?"),
                                                             false) != CPanelMessageView::APPLY_BUTTON)
        return;
    CCustomCursor cursor(Qt::WaitCursor);
    registry->Clear();
}

void CMainViewController::ManageActionMatchingItem()
{
    CMatchingControllerInterface* matching = ShellServices::GetMatchingController();
    if (matching == nullptr)
    {
        QLOG_INFO() << "Matching is not available in this build";
        return;
    }
    // A second request while the panel's modal loop runs is ignored.
    CMutexTryLocker locker(&_Matching_Guard);
    if (!locker.TryToLock(0))
        return;
    matching->OpenPanelMatchingManually();
}

void CMainViewController::ManageActionDiscovery()
{
    CMatchingControllerInterface* matching = ShellServices::GetMatchingController();
    if (matching == nullptr)
    {
        QLOG_INFO() << "Discovery is not available in this build";
        return;
    }
    matching->ManageActionDiscovery();
    ShowWaitingPanel(ETHERNET_WAITING_ICON, &_Main_Frame_View);
}

void CMainViewController::ManageActionDanteDiscovery()
{
    CMatchingControllerInterface* matching = ShellServices::GetMatchingController();
    if (matching == nullptr)
    {
        QLOG_INFO() << "Dante discovery is not available in this build";
        return;
    }
    matching->ManageActionDanteDiscovery();
}

void CMainViewController::ManageGlobalMuteActivation()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    if (settings->GetGlobalMute())
    {
        settings->SetGlobalMute(false);
        return;
    }
    if (AskApplyOrCancel(_Mute_All_Question, MUTE_QUESTION_ICON) == CPanelMessageView::APPLY_BUTTON)
        settings->SetGlobalMute(true);
}

void CMainViewController::ManageShowModeActivation()
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    const bool status = settings->GetShowModeStatus();
    const CPanelMessageView::MESSAGE_BUTTON answer = status
                                                         ? AskApplyOrCancel(_Show_Mode_Off_Question, SHOW_MODE_OFF_ICON)
                                                         : AskApplyOrCancel(_Show_Mode_On_Question, SHOW_MODE_ON_ICON);
    if (answer == CPanelMessageView::APPLY_BUTTON)
        settings->SetShowModeStatus(!status);
}

void CMainViewController::ManageActionChangeDetailVisualization()
{
    auto* widget = qobject_cast<QWidget*>(sender());
    if (widget == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "widget != NULL");
        return;
    }
    const int value = widget->property(CEyeToolbarView::GetVisualizationPropertyName()).toInt();
    CGlobalSettingsController::GetInstance()->SetItemVisualizationDetailStatus(
        static_cast<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS>(value), false);
    _Tools_Toolbar_Controller.CloseToolbarEye(true, false);
}

void CMainViewController::ManagePanelControlClicked()
{
    OpenPanelControl(PANEL_PREFERENCES);
}

void CMainViewController::ManageCloudIconClicked()
{
    OpenPanelControl(PANEL_CLOUD);
}

void CMainViewController::OpenPanelControl(int panel_type)
{
    if (!_Panel_Control_Content.isNull())
        return;
    const auto& factory = ShellPanels::Factories().control_panel;
    if (!factory)
    {
        QLOG_INFO() << "The control panel is not available in this build";
        return;
    }
    try
    {
        CPanelBaseView frame(&_Main_Frame_View, false);
        CChildWidgetBaseView* content = factory(panel_type);
        if (content == nullptr)
            return;
        content->setParent(&frame);
        _Panel_Control_Content = content;
        frame.SetChildWidget(content);
        frame.setGeometry(_Main_Frame_View.geometry());
        frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), false);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    _Panel_Control_Content.clear();
}
