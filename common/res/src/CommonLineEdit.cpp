#include "common/res/src/CommonLineEdit.h"

#include "common/res/src/MessageView.h"
#include "common/utils/DbgAssert.h"

#include <QKeyEvent>
#include <QRegularExpression>

CCommonLineEdit::CCommonLineEdit(QWidget* parent) : QLineEdit(parent), _Delayed_Text_Timer(this), _Notify_Timer(this)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    _Delayed_Text_Timer.setTimerType(Qt::PreciseTimer);
    _Notify_Timer.setTimerType(Qt::PreciseTimer);
    connect(&_Delayed_Text_Timer, &QTimer::timeout, this, &CCommonLineEdit::UpdateDelayedText);
    connect(&_Notify_Timer, &QTimer::timeout, this, &CCommonLineEdit::ManageDelayedNotify);
}

void CCommonLineEdit::SetTextOnEdit(const QString& text)
{
    const bool had_selection = hasSelectedText();
    _Last_Result_Ok = text;
    blockSignals(true);
    setText(text);
    blockSignals(false);
    if (had_selection)
        selectAll();
}

void CCommonLineEdit::SetTextOnEditValueDelayed(const QString& text)
{
    _Pending_Delayed_Text = text;
    if (!_Delayed_Text_Timer.isActive())
        _Delayed_Text_Timer.start(DELAYED_TEXT_MS);
}

void CCommonLineEdit::UpdateDelayedText()
{
    SetTextOnEdit(_Pending_Delayed_Text);
    _Delayed_Text_Timer.stop();
}

bool CCommonLineEdit::ValidateValue()
{
    if (_Validator.isNull())
        return true;
    QString current = text();
    int position = 0;
    if (_Validator->validate(current, position) == QValidator::Acceptable)
    {
        _Last_Result_Ok = text();
        return true;
    }
    ShowRangeWarnig();
    return false;
}

void CCommonLineEdit::ShowRangeWarnig()
{
    CASSERT(_Validator != NULL);
    blockSignals(true);
    const QString message = FormatErrorMessage();
    SetTextOnEdit(_Last_Result_Ok);
    _Showing_Warning = true;
    CMessageView::GetInstance()->ShowPredefinitedMessage(CMessageView::MSG_ALERT, message, false);
    _Showing_Warning = false;
    blockSignals(false);
}

void CCommonLineEdit::NotifyValidated()
{
    if (_Notify_Delay_Ms > 0)
        _Notify_Timer.start(_Notify_Delay_Ms);
    else
        emit EditFinishedAndValidated();
}

bool CCommonLineEdit::ManageEditFinished()
{
    const bool valid = ValidateValue();
    if (valid)
        NotifyValidated();
    else
        emit EditFinishedAndValidated();
    return valid;
}

void CCommonLineEdit::ManageDelayedNotify()
{
    if (!_Notify_Timer.isActive())
        return;
    _Notify_Timer.stop();
    emit EditFinishedAndValidated();
}

bool CCommonLineEdit::IsCharacterValid(const QKeyEvent* event) const
{
    if (_Filter & FILTER_ANY_CHARACTER)
        return true;
    const QString typed = event->text();
    const int key = event->key();
    const bool navigation = key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter ||
                            key == Qt::Key_Delete || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left ||
                            key == Qt::Key_Right;
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    const bool has_digit = typed.contains(digit);
    const bool sign = typed == QLatin1String("+") || typed == QLatin1String("-");
    const bool point = typed == QLatin1String(".") || typed == QLatin1String(",");
    if (_Filter & FILTER_INTEGER_NUMBER)
    {
        if (!(has_digit || navigation || sign))
            return false;
    }
    else if (_Filter & FILTER_REAL_NUMBER)
    {
        if (!(has_digit || navigation || sign || point))
            return false;
    }
    else
    {
        return false;
    }
    if (typed == QLatin1String("+") && (_Filter & FILTER_NO_PLUS_SIGN))
        return false;
    if (typed == QLatin1String("-") && (_Filter & FILTER_NO_MINUS_SIGN))
        return false;
    if (sign || point)
    {
        if (selectedText().contains(typed))
            return true;
        return !text().contains(typed);
    }
    return true;
}

void CCommonLineEdit::keyPressEvent(QKeyEvent* event)
{
    CASSERT(event != NULL);
    if (event == nullptr)
        return;
    const bool confirm = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!_Validate_On_Enter)
    {
        if (confirm && _Always_Accept_On_Confirmation)
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (!IsCharacterValid(event))
    {
        event->accept();
        return;
    }
    if (!confirm)
    {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!_Validator.isNull())
    {
        if (text().isEmpty())
        {
            ShowRangeWarnig();
            event->accept();
            return;
        }
        if (!ValidateValue())
        {
            emit EditFinishedAndValidated();
            selectAll();
            event->accept();
            return;
        }
        NotifyValidated();
        selectAll();
    }
    if (_Always_Accept_On_Confirmation)
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

void CCommonLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (!_Validate_On_Lose_Focus || _Validator.isNull() || _Showing_Warning)
    {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (text().isEmpty())
    {
        ShowRangeWarnig();
        event->accept();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ValidateValue())
    {
        NotifyValidated();
        QLineEdit::focusOutEvent(event);
        return;
    }
    emit EditFinishedAndValidated();
    event->accept();
    setFocus(Qt::OtherFocusReason);
}

void CCommonLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    _Select_All_On_Next_Click = true;
}

void CCommonLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (_Select_All_On_Next_Click)
    {
        selectAll();
        _Select_All_On_Next_Click = false;
    }
}
