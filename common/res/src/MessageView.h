#pragma once

#include "common/res/src/CommonBaseWidgets.h"
#include "common/utils/MessageService.h"

#include <QFlags>
#include <QPointer>
#include <QSharedPointer>

class QMainWindow;
namespace Ui
{
class CPanelMessageView;
class CPanelMessageViewEmpty;
}

// The content of a message panel: title, icon, text and one or two buttons.
class CPanelMessageView : public CChildWidgetBaseView
{
    Q_OBJECT

public:
    enum MESSAGE_BUTTON : int32_t
    {
        NO_BUTTON = 0,
        APPLY_BUTTON = 1,
        CANCEL_BUTTON = 2
    };
    Q_DECLARE_FLAGS(MESSAGE_BUTTONS, MESSAGE_BUTTON)

    CPanelMessageView(const QString& title, const QString& text, MESSAGE_BUTTONS buttons, const QString& icon_path,
                      MESSAGE_BUTTON default_button, QWidget* parent, bool keep_case);
    ~CPanelMessageView() override;

    MESSAGE_BUTTON GetSelectedButton() const;
    Ui::CPanelMessageView* GetUi() const { return _Ui.data(); }

public slots:
    void ManageButtonClick();

protected:
    // The frame's first focus would take the default away: it is given again when shown.
    void showEvent(QShowEvent* event) override;

private:
    void Initialize();
    void ManageSignalsToSlotsConnections();
    void ManageButtonsSetting();
    void ManageIconSetting();

    QSharedPointer<Ui::CPanelMessageView> _Ui;
    QString _Title;
    QString _Text;
    QString _Icon_Path;
    MESSAGE_BUTTONS _Buttons;
    MESSAGE_BUTTON _Selected_Button = CANCEL_BUTTON;
    MESSAGE_BUTTON _Default_Button = NO_BUTTON;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(CPanelMessageView::MESSAGE_BUTTONS)

// A message panel that frames a caller's widget between the title and the two buttons.
class CPanelMessageViewEmpty : public CChildWidgetBaseView
{
    Q_OBJECT

public:
    CPanelMessageViewEmpty(const QString& title, QWidget* custom_widget, QWidget* parent);
    ~CPanelMessageViewEmpty() override;

    CPanelMessageView::MESSAGE_BUTTON GetSelectedButton() const;
    void ManageButtonClick();
    Ui::CPanelMessageViewEmpty* GetUi() const { return _Ui.data(); }

private:
    void AddCustomWidget();
    void Initialize();

    QSharedPointer<Ui::CPanelMessageViewEmpty> _Ui;
    QString _Title;
    QPointer<QWidget> _Custom_Widget;
    CPanelMessageView::MESSAGE_BUTTON _Selected_Button = CPanelMessageView::CANCEL_BUTTON;
};

// The message service: modal messages over the main window, each answered by the button that
// closed it. Event-loop thread only.
class CMessageView : public QObject, public CMessageServiceInterface
{
    Q_OBJECT

public:
    enum MESSAGETYPE : int32_t
    {
        MSG_INFO = 0,
        MSG_ALERT = 1,
        MSG_ERROR = 2,
        MSG_QUESTION = 3
    };

    static CMessageView* GetInstance();
    static QString ApplicationTitle();
    // The icon of a predefined kind, or "" for none.
    static QString IconOf(MESSAGETYPE type);

    // Remembers the main window and registers as the application's message service.
    void Initialize(QMainWindow* main_frame);
    void SetMainFrame(QWidget* main_frame);

    CPanelMessageView::MESSAGE_BUTTON ShowMessage(const QString& title, const QString& text,
                                                  CPanelMessageView::MESSAGE_BUTTONS buttons, const QString& icon_path,
                                                  CPanelMessageView::MESSAGE_BUTTON default_button, bool keep_case);
    CPanelMessageView::MESSAGE_BUTTON ShowMessage(const QString& title, QWidget* custom_widget);
    void ShowSmartMessage(const QString& text);
    CPanelMessageView::MESSAGE_BUTTON ShowPredefinitedMessage(MESSAGETYPE type, const QString& text, bool keep_case);

    int ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool plain) override;

private:
    CMessageView() = default;

    QPointer<QWidget> _Main_Frame;
};
