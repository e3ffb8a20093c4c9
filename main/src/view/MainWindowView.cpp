#include "main/src/view/MainWindowView.h"

#include "QsLogging/QsLog.h"
#include "common/res/src/CommonForms.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelAssertView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/Versioning.h"
#include "communication_data/CommunicationData.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/view/ShellForms.h"

#include <QCloseEvent>
#include <QGridLayout>

#include <exception>

namespace
{
const QString SHOW_MODE_EXIT_MSG = QStringLiteral("Exit from the show mode modality to quit the application");
const QString QUIT_QUESTION_MSG = QStringLiteral("Do you really want to quit the application ?");
const QString DANTE_NOT_INITIALIZED_MSG = QStringLiteral("Dante management require Dante Controller installed");
}

CMainWindowView::CMainWindowView(QWidget* parent) : QMainWindow(parent)
{
    try
    {
        _Main_Window.reset(new Ui::MainWindow());
        CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
        connect(settings, &CGlobalSettingsController::NotifyOfficialProductsChanged, this,
                &CMainWindowView::ManageNotifyOfficialProductsChanged);
        connect(settings, &CGlobalSettingsController::NotifyEnvironmentModeChanged, this,
                &CMainWindowView::ManageNotifyEnvironmentModeChanged);
        connect(CommunicationData::GetInstance(), &CommunicationData::DanteConfigurationNotInitialized, this,
                &CMainWindowView::ManageDanteConfigurationNotInitialized, Qt::UniqueConnection);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

CMainWindowView::~CMainWindowView() = default;

void CMainWindowView::Initialize()
{
    if (_Main_Window.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Main_Window != NULL");
        return;
    }
    _Main_Window->setupUi(this);
    _Grid_Layout = new QGridLayout(_Main_Window->_Central_Widget);
    _Grid_Layout->setObjectName(QStringLiteral("_Grid_Layout"));
    _Grid_Layout->setSpacing(0);
    _Grid_Layout->setContentsMargins(5, 5, 5, 10);
    ManageNotifyOfficialProductsChanged();
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CMainWindowView::AddWidgetToLayout(QWidget* widget, int row, int column, int row_span, int column_span)
{
    CASSERT(widget != NULL);
    CASSERT(_Grid_Layout != NULL);
    if (widget != nullptr && _Grid_Layout != nullptr)
        _Grid_Layout->addWidget(widget, row, column, row_span, column_span);
}

void CMainWindowView::AddLayoutToLayout(QLayout* layout, int row, int column, int row_span, int column_span)
{
    CASSERT(layout != NULL);
    CASSERT(_Grid_Layout != NULL);
    if (layout != nullptr && _Grid_Layout != nullptr)
        _Grid_Layout->addLayout(layout, row, column, row_span, column_span);
}

void CMainWindowView::ManageApplicationFullScreen(bool status)
{
    if (status)
        showFullScreen();
    else
        showMaximized();
}

void CMainWindowView::ManageNotifyOfficialProductsChanged()
{
    const bool marker = CGlobalSettingsController::GetInstance()->GetNotOfficialProductsEnabled();
    setWindowTitle(CVersioning::GetInstance()->GetVersionInfo(true, false, marker));
}

void CMainWindowView::ManageNotifyEnvironmentModeChanged(CGlobalSettingsModel::ENVIRONMENT_MODE)
{
    update();
}

void CMainWindowView::ManageDanteConfigurationNotInitialized()
{
    CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_INFO, DANTE_NOT_INITIALIZED_MSG, false);
}

void CMainWindowView::ManageNotifyAssert(QString file, int line, QString message)
{
    // One panel at a time: a check that fails again and again (on a periodic path) would stack a
    // panel, each in its own modal loop, per failure. Later reports are in the debug file already
    // and are counted on the open panel.
    if (!_Open_Assert_Panel.isNull())
    {
        ++_Further_Assert_Count;
        UpdateFurtherAssertText();
        return;
    }
    try
    {
        CPanelBaseView frame(this, false);
        auto* content = new CPanelAssertView(file, line, message);
        _Open_Assert_Panel = content;
        _Open_Assert_Text = CPanelAssertView::MessageText(file, line, message);
        _Further_Assert_Count = 0;
        frame.SetChildWidget(content);
        frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), true);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    _Open_Assert_Panel.clear();
}

void CMainWindowView::UpdateFurtherAssertText()
{
    if (_Open_Assert_Panel.isNull() || _Open_Assert_Panel->GetUi() == nullptr ||
        _Open_Assert_Panel->GetUi()->_Msg_Text == nullptr)
        return;
    _Open_Assert_Panel->GetUi()->_Msg_Text->setText(QStringLiteral("%1\n(%2 further failed checks, see the debug file)")
                                                        .arg(_Open_Assert_Text)
                                                        .arg(_Further_Assert_Count));
}

void CMainWindowView::ManageNotifyCloseApplicationAbnormally()
{
    CAssert::GetInstance()->CloseApplicationAbnormally();
}

void CMainWindowView::closeEvent(QCloseEvent* event)
{
    if (_Closing)
        return;
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    if (settings->GetShowModeStatus())
    {
        CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_INFO, SHOW_MODE_EXIT_MSG, false);
        event->ignore();
        return;
    }
    try
    {
        if (CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_QUESTION, QUIT_QUESTION_MSG,
                                                                 false) != CPanelMessageView::APPLY_BUTTON)
        {
            event->ignore();
            return;
        }
        CMainViewController* controller = CMainControllerInterfaces::GetControllerInterface();
        if (controller != nullptr && controller->Terminate())
        {
            _Closing = true;
            event->accept();
            return;
        }
        event->ignore();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}
