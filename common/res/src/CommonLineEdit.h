#pragma once

#include <QLineEdit>
#include <QSharedPointer>
#include <QTimer>
#include <QValidator>

// The single-line field of every editable value: a character filter per key press, a commit
// cycle on Enter and focus loss (validate, else restore the last accepted text and warn), an
// optional delay before EditFinishedAndValidated, and a coalescing way to show fast data.
class CCommonLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum FILTER : unsigned int
    {
        FILTER_ANY_CHARACTER = 0x01,
        FILTER_REAL_NUMBER = 0x02,
        FILTER_INTEGER_NUMBER = 0x04,
        FILTER_NO_MINUS_SIGN = 0x08,
        FILTER_NO_PLUS_SIGN = 0x10
    };
    static constexpr int DELAYED_TEXT_MS = 50;

    explicit CCommonLineEdit(QWidget* parent = nullptr);

    void SetValidator(QSharedPointer<QValidator> validator) { _Validator = std::move(validator); }
    QSharedPointer<QValidator> GetValidator() const { return _Validator; }

    virtual void SetTextOnEdit(const QString& text);
    virtual QString GetTextOnEdit() const { return text(); }
    virtual bool ValidateValue();
    virtual QString FormatErrorMessage() const { return QString(); }

    void SetLastResultOk(const QString& text) { _Last_Result_Ok = text; }
    QString GetLastResultOk() const { return _Last_Result_Ok; }
    void SetTextOnEditValueDelayed(const QString& text);
    void SetTimeOutSendNotifyDelayed(int time_out_ms) { _Notify_Delay_Ms = time_out_ms; }
    int GetTimeOutSendNotifyDelayed() const { return _Notify_Delay_Ms; }
    void SetFilter(unsigned int filter) { _Filter = filter; }
    unsigned int GetFilter() const { return _Filter; }
    void EnableValidationOnLoseFocus(bool status) { _Validate_On_Lose_Focus = status; }
    void EnableValidationOnEnterKey(bool status) { _Validate_On_Enter = status; }
    void SetAlwaysAcceptOnConfirmation(bool status) { _Always_Accept_On_Confirmation = status; }
    void ShowRangeWarnig();
    bool IsCharacterValid(const QKeyEvent* event) const;

signals:
    void EditFinishedAndValidated();

public slots:
    bool ManageEditFinished();
    void UpdateDelayedText();
    void ManageDelayedNotify();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    QSharedPointer<QValidator> _Validator;

private:
    void NotifyValidated();

    QString _Last_Result_Ok;
    QString _Pending_Delayed_Text;
    QTimer _Delayed_Text_Timer;
    QTimer _Notify_Timer;
    int _Notify_Delay_Ms = 0;
    unsigned int _Filter = FILTER_ANY_CHARACTER;
    bool _Validate_On_Lose_Focus = true;
    bool _Validate_On_Enter = true;
    bool _Always_Accept_On_Confirmation = false;
    bool _Select_All_On_Next_Click = false;
    // The warning panel takes the focus: that focus loss is no commit.
    bool _Showing_Warning = false;
};
