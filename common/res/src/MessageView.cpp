#include "common/res/src/MessageView.h"

#include "common/res/src/CommonForms.h"

#include "common/res/src/PanelBaseView.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/CustomCursor.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

#include <exception>

CPanelMessageView::CPanelMessageView(const QString& title, const QString& text, MESSAGE_BUTTONS buttons,
                                     const QString& icon_path, MESSAGE_BUTTON default_button, QWidget* parent,
                                     bool keep_case)
    : CChildWidgetBaseView(parent), _Title(title), _Text(text), _Icon_Path(icon_path), _Buttons(buttons),
      _Default_Button(default_button)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CPanelMessageView>(this);
    if (keep_case)
    {
        CASSERT(_Ui->_Msg_Text != NULL);
        _Ui->_Msg_Text->setStyleSheet(QStringLiteral("text-transform: none;"));
    }
    Initialize();
}

CPanelMessageView::~CPanelMessageView() = default;

void CPanelMessageView::Initialize()
{
    CASSERT(_Ui != NULL);
    ManageSignalsToSlotsConnections();
    CASSERT(!_Title.isEmpty());
    _Ui->_Msg_Title->setText(_Title);
    CASSERT(!_Text.isEmpty());
    _Ui->_Msg_Text->setText(_Text);
    ManageButtonsSetting();
    ManageIconSetting();
}

void CPanelMessageView::ManageSignalsToSlotsConnections()
{
    CASSERT(_Ui != NULL);
    connect(_Ui->_Msg_Button_1, &QPushButton::clicked, this, &CPanelMessageView::ManageButtonClick);
    connect(_Ui->_Msg_Button_2, &QPushButton::clicked, this, &CPanelMessageView::ManageButtonClick);
}

void CPanelMessageView::ManageButtonsSetting()
{
    CASSERT(_Ui != NULL);
    CASSERT(_Buttons != MESSAGE_BUTTON::NO_BUTTON);
    _Ui->_Msg_Button_1->setVisible(_Buttons.testFlag(APPLY_BUTTON));
    _Ui->_Msg_Button_2->setVisible(_Buttons.testFlag(CANCEL_BUTTON));
    _Ui->_Msg_Button_1->setDefault(false);
    _Ui->_Msg_Button_2->setDefault(false);
    QPushButton* button = _Default_Button == APPLY_BUTTON    ? static_cast<QPushButton*>(_Ui->_Msg_Button_1)
                          : _Default_Button == CANCEL_BUTTON ? static_cast<QPushButton*>(_Ui->_Msg_Button_2)
                                                             : nullptr;
    if (button != nullptr)
    {
        button->setDefault(true);
        button->setFocus(Qt::OtherFocusReason);
    }
}

void CPanelMessageView::showEvent(QShowEvent* event)
{
    CChildWidgetBaseView::showEvent(event);
    ManageButtonsSetting();
}

void CPanelMessageView::ManageIconSetting()
{
    CASSERT(_Ui != NULL);
    if (_Icon_Path.isEmpty())
    {
        _Ui->_Msg_Icon->hide();
        return;
    }
    const QPixmap icon(_Icon_Path);
    _Ui->_Msg_Icon->setPixmap(icon.isNull() ? icon
                                            : icon.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    _Ui->_Msg_Icon->show();
}

void CPanelMessageView::ManageButtonClick()
{
    CASSERT(_Ui != NULL);
    if (sender() == _Ui->_Msg_Button_1)
    {
        _Selected_Button = APPLY_BUTTON;
        ConfirmPanelOperation();
    }
    else if (sender() == _Ui->_Msg_Button_2)
    {
        _Selected_Button = CANCEL_BUTTON;
        CancelPanelOperation();
    }
    else
    {
        CASSERT_FALSE();
    }
}

CPanelMessageView::MESSAGE_BUTTON CPanelMessageView::GetSelectedButton() const
{
    CASSERT(_Selected_Button != MESSAGE_BUTTON::NO_BUTTON);
    return _Selected_Button;
}

CPanelMessageViewEmpty::CPanelMessageViewEmpty(const QString& title, QWidget* custom_widget, QWidget* parent)
    : CChildWidgetBaseView(parent), _Title(title), _Custom_Widget(custom_widget)
{
    CASSERT(!title.isEmpty());
    CASSERT(custom_widget != NULL);
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CPanelMessageViewEmpty>(this);
    AddCustomWidget();
    Initialize();
}

CPanelMessageViewEmpty::~CPanelMessageViewEmpty() = default;

void CPanelMessageViewEmpty::AddCustomWidget()
{
    CASSERT(_Ui != NULL);
    CASSERT(_Custom_Widget != NULL);
    if (_Custom_Widget == nullptr)
        return;
    const int widget_count = _Ui->_Main_Layout->count();
    CASSERT(widget_count >= 2);
    _Ui->_Main_Layout->insertWidget(widget_count >= 2 ? widget_count - 1 : 0, _Custom_Widget);
}

void CPanelMessageViewEmpty::Initialize()
{
    CASSERT(_Ui != NULL);
    connect(_Ui->_Msg_Button_1, &QPushButton::clicked, this, &CPanelMessageViewEmpty::ManageButtonClick);
    connect(_Ui->_Msg_Button_2, &QPushButton::clicked, this, &CPanelMessageViewEmpty::ManageButtonClick);
    CASSERT(!_Title.isEmpty());
    _Ui->_Msg_Title->setText(_Title);
}

void CPanelMessageViewEmpty::ManageButtonClick()
{
    CASSERT(_Ui != NULL);
    if (sender() == _Ui->_Msg_Button_1)
    {
        _Selected_Button = CPanelMessageView::APPLY_BUTTON;
        ConfirmPanelOperation();
    }
    else if (sender() == _Ui->_Msg_Button_2)
    {
        _Selected_Button = CPanelMessageView::CANCEL_BUTTON;
        CancelPanelOperation();
    }
    else
    {
        CASSERT_FALSE();
    }
}

CPanelMessageView::MESSAGE_BUTTON CPanelMessageViewEmpty::GetSelectedButton() const
{
    CASSERT(_Selected_Button != CPanelMessageView::MESSAGE_BUTTON::NO_BUTTON);
    return _Selected_Button;
}

CMessageView* CMessageView::GetInstance()
{
    static CMessageView instance;
    return &instance;
}

QString CMessageView::ApplicationTitle()
{
    return QStringLiteral("Varkel Net");
}

QString CMessageView::IconOf(MESSAGETYPE type)
{
    switch (type)
    {
    case MSG_INFO: return QStringLiteral(":/icons/info.png");
    case MSG_ALERT: return QStringLiteral(":/icons/alert.png");
    case MSG_ERROR: return QStringLiteral(":/icons/error.png");
    case MSG_QUESTION: return QStringLiteral(":/icons/question.png");
    default: return QString();
    }
}

void CMessageView::Initialize(QMainWindow* main_frame)
{
    CASSERT(main_frame != NULL);
    SetMainFrame(main_frame);
}

void CMessageView::SetMainFrame(QWidget* main_frame)
{
    _Main_Frame = main_frame;
    CMessageServiceInterface::Register(main_frame != nullptr ? this : nullptr);
}

CPanelMessageView::MESSAGE_BUTTON
CMessageView::ShowMessage(const QString& title, const QString& text, CPanelMessageView::MESSAGE_BUTTONS buttons,
                          const QString& icon_path, CPanelMessageView::MESSAGE_BUTTON default_button, bool keep_case)
{
    CCustomCursor cursor(Qt::ArrowCursor);
    CASSERT(_Main_Frame != NULL);
    try
    {
        CPanelBaseView frame(_Main_Frame, false);
        auto* content = new CPanelMessageView(title, text, buttons, icon_path, default_button, &frame, keep_case);
        frame.SetChildWidget(content);
        frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), _Main_Frame != nullptr);
        return content->GetSelectedButton();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
        return CPanelMessageView::NO_BUTTON;
    }
}

CPanelMessageView::MESSAGE_BUTTON CMessageView::ShowMessage(const QString& title, QWidget* custom_widget)
{
    CCustomCursor cursor(Qt::ArrowCursor);
    try
    {
        CPanelBaseView frame(_Main_Frame, false);
        auto* content = new CPanelMessageViewEmpty(title, custom_widget, &frame);
        frame.SetChildWidget(content);
        content->adjustSize();
        frame.resize(content->size());
        frame.ShowPanel(CPanelBaseView::MODAL, QPoint(-1, -1), _Main_Frame != nullptr);
        return content->GetSelectedButton();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
        return CPanelMessageView::NO_BUTTON;
    }
}

void CMessageView::ShowSmartMessage(const QString& text)
{
    ShowMessage(ApplicationTitle(), text, CPanelMessageView::APPLY_BUTTON, QString(), CPanelMessageView::NO_BUTTON,
                false);
}

CPanelMessageView::MESSAGE_BUTTON CMessageView::ShowPredefinitedMessage(MESSAGETYPE type, const QString& text,
                                                                        bool keep_case)
{
    CPanelMessageView::MESSAGE_BUTTON default_button = CPanelMessageView::NO_BUTTON;
    if (type == MSG_QUESTION)
        default_button = CPanelMessageView::CANCEL_BUTTON;
    else if (type < MSG_INFO || type > MSG_QUESTION)
        CASSERT_FALSE();
    const CPanelMessageView::MESSAGE_BUTTONS buttons =
        default_button == CPanelMessageView::CANCEL_BUTTON
            ? CPanelMessageView::MESSAGE_BUTTONS(CPanelMessageView::APPLY_BUTTON | CPanelMessageView::CANCEL_BUTTON)
            : CPanelMessageView::MESSAGE_BUTTONS(CPanelMessageView::APPLY_BUTTON);
    return ShowMessage(ApplicationTitle(), text, buttons, IconOf(type), default_button, keep_case);
}

int CMessageView::ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool plain)
{
    return ShowPredefinitedMessage(static_cast<MESSAGETYPE>(type), text, plain);
}
