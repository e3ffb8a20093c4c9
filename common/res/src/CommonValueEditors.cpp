#include "common/res/src/CommonValueEditors.h"

#include "common/res/src/CommonForms.h"

#include "common/res/src/CommonBaseWidgets.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/MathUtility.h"
#include "common/utils/WidgetUtility.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cfloat>
#include <climits>
#include <exception>

namespace
{
// The range filter: no minus sign when the range has no negative values, no plus sign when it
// has no positive ones.
unsigned int RangeFilter(unsigned int kind, double min, double max)
{
    if (min >= 0)
        return kind | CCommonLineEdit::FILTER_NO_MINUS_SIGN;
    if (max <= 0)
        return kind | CCommonLineEdit::FILTER_NO_PLUS_SIGN;
    return kind;
}
}

CCommonEditRealValue::CCommonEditRealValue(QWidget* parent) : CCommonLineEdit(parent) {}

QDoubleValidator* CCommonEditRealValue::Validator() const
{
    return qobject_cast<QDoubleValidator*>(_Validator.data());
}

void CCommonEditRealValue::SetRange(double min, double max, int decimals)
{
    try
    {
        QDoubleValidator* validator_new = Validator();
        if (validator_new == nullptr)
        {
            validator_new = new QDoubleValidator();
            SetValidator(QSharedPointer<QValidator>(validator_new));
        }
        CASSERT(validator_new != NULL);
        const auto places = static_cast<quint16>(qMax(0, decimals));
        validator_new->setRange(CMathUtility::RoundValue(min, places), CMathUtility::RoundValue(max, places), decimals);
        validator_new->setNotation(QDoubleValidator::StandardNotation);
        SetFilter(RangeFilter(FILTER_REAL_NUMBER, min, max));
        emit RangeChanged();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

void CCommonEditRealValue::GetRange(double& min, double& max) const
{
    const QDoubleValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr)
        return;
    min = validator->bottom();
    max = validator->top();
}

int CCommonEditRealValue::GetDecimals() const
{
    const QDoubleValidator* validator = Validator();
    return validator != nullptr ? validator->decimals() : 0;
}

double CCommonEditRealValue::TextToValue(const QString& text, bool* ok) const
{
    const QLocale locale;
    const QString decimal_point = locale.decimalPoint();
    QString normalised = text;
    if (!normalised.contains(decimal_point))
    {
        if (normalised.contains(QLatin1Char(',')))
            normalised.replace(QLatin1Char(','), decimal_point);
        else if (normalised.contains(QLatin1Char('.')))
            normalised.replace(QLatin1Char('.'), decimal_point);
    }
    bool converted = false;
    double value = locale.toDouble(normalised, &converted);
    if (!converted)
        value = 0;
    if (ok != nullptr)
        *ok = converted;
    return CMathUtility::RoundValue(value, static_cast<quint16>(qMax(0, GetDecimals())));
}

void CCommonEditRealValue::SetEditValue(double value, bool delayed)
{
    const QDoubleValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr)
        return;
    QString text = QString::number(value, 'f', validator->decimals());
    if (value > 0 && _Show_Plus_Sign)
        text.prepend(QLatin1Char('+'));
    if (delayed)
        SetTextOnEditValueDelayed(text);
    else
        SetTextOnEdit(text);
    emit EditValueChanged();
}

double CCommonEditRealValue::GetEditValue() const
{
    const QDoubleValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr || GetLastResultOk().isEmpty())
        return DBL_MAX;
    return TextToValue(GetLastResultOk(), nullptr);
}

void CCommonEditRealValue::SetStepValue(double value)
{
    SetEditValue(value, false);
    ManageEditFinished();
}

bool CCommonEditRealValue::ValidateValue()
{
    const QDoubleValidator* validator = Validator();
    if (validator == nullptr)
        return true;
    if (text().isEmpty())
        return false;
    bool is_number = false;
    const double value = TextToValue(text(), &is_number);
    const auto places = static_cast<quint16>(qMax(0, validator->decimals()));
    const double lo = CMathUtility::RoundValue(validator->bottom(), places);
    const double hi = CMathUtility::RoundValue(validator->top(), places);
    // A text that is not a number is refused like one out of range.
    if (!is_number || value < lo || value > hi)
    {
        ShowRangeWarnig();
        return false;
    }
    SetEditValue(value, false);
    return true;
}

QString CCommonEditRealValue::FormatErrorMessage() const
{
    const QDoubleValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr)
        return QString();
    if (validator->bottom() == validator->top())
        return QStringLiteral("Max limits reached");
    QString message = QStringLiteral("Please insert range between\r\n") +
                      QString::number(validator->bottom(), 'f', validator->decimals()) + QStringLiteral(" and ") +
                      QString::number(validator->top(), 'f', validator->decimals());
    if (!_Measure_Unit.isEmpty())
        message += QStringLiteral(" %1").arg(_Measure_Unit);
    return message;
}

CCommonEditIntegerValue::CCommonEditIntegerValue(QWidget* parent) : CCommonLineEdit(parent) {}

QIntValidator* CCommonEditIntegerValue::Validator() const
{
    return qobject_cast<QIntValidator*>(_Validator.data());
}

void CCommonEditIntegerValue::SetRange(int min, int max)
{
    try
    {
        QIntValidator* validator_new = Validator();
        if (validator_new == nullptr)
        {
            validator_new = new QIntValidator();
            SetValidator(QSharedPointer<QValidator>(validator_new));
        }
        CASSERT(validator_new != NULL);
        validator_new->setRange(min, max);
        SetFilter(RangeFilter(FILTER_INTEGER_NUMBER, min, max));
        emit RangeChanged();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

void CCommonEditIntegerValue::GetRange(int& min, int& max) const
{
    const QIntValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr)
        return;
    min = validator->bottom();
    max = validator->top();
}

void CCommonEditIntegerValue::SetEditValue(int value, bool delayed)
{
    const QIntValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr)
        return;
    const QString text = QString::number(value);
    if (delayed)
        SetTextOnEditValueDelayed(text);
    else
        SetTextOnEdit(text);
    emit EditValueChanged();
}

int CCommonEditIntegerValue::GetEditValue() const
{
    const QIntValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr || GetLastResultOk().isEmpty())
        return INT_MAX;
    return QLocale().toInt(GetLastResultOk());
}

bool CCommonEditIntegerValue::ValidateValue()
{
    const QIntValidator* validator = Validator();
    if (validator == nullptr)
        return true;
    if (text().isEmpty())
        return false;
    bool is_number = false;
    const int value = QLocale().toInt(text(), &is_number);
    if (!is_number || value < validator->bottom() || value > validator->top())
    {
        ShowRangeWarnig();
        return false;
    }
    SetEditValue(value, false);
    return true;
}

QString CCommonEditIntegerValue::FormatErrorMessage() const
{
    const QIntValidator* validator = Validator();
    CASSERT(validator != NULL);
    if (validator == nullptr)
        return QString();
    if (validator->bottom() == validator->top())
        return QStringLiteral("Max limits reached");
    return QStringLiteral("Please insert range between\r\n") + QString::number(validator->bottom()) +
           QStringLiteral(" and ") + QString::number(validator->top());
}

const char* const CCommonEditIpValue::ADDRESS_PATTERN =
    R"(^([01]?\d\d?|2[0-4]\d|25[0-5])\.([01]?\d\d?|2[0-4]\d|25[0-5])\.([01]?\d\d?|2[0-4]\d|25[0-5])\.([01]?\d\d?|2[0-4]\d|25[0-5])$)";

CCommonEditIpValue::CCommonEditIpValue(QWidget* parent) : CCommonLineEdit(parent)
{
    CreateValidator();
}

void CCommonEditIpValue::CreateValidator()
{
    try
    {
        // Shared ownership only: a Qt parent would delete the validator a second time.
        auto* validator = new QRegularExpressionValidator(QRegularExpression(QLatin1String(ADDRESS_PATTERN)));
        SetValidator(QSharedPointer<QValidator>(validator));
        setInputMask(QStringLiteral("000.000.000.000"));
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

QString CCommonEditIpValue::FormatErrorMessage() const
{
    return QStringLiteral("Please insert a valid ip adress");
}

CCommonEditStringValue::CCommonEditStringValue(QWidget* parent) : CCommonLineEdit(parent)
{
    SetRange(-1);
}

void CCommonEditStringValue::SetRange(int length)
{
    try
    {
        setMaxLength(length < 0 ? 32767 : length);
        SetValidator(QSharedPointer<QValidator>(new QRegularExpressionValidator()));
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

QString CCommonEditStringValue::FormatErrorMessage() const
{
    return text().isEmpty() ? QStringLiteral("Text can not be empty") : QString();
}

CCommonEditIntSpinButton::CCommonEditIntSpinButton(QWidget* parent) : QWidget(parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CCommonEditIntSpinButton>(this);
    connect(_Ui->_Minus_Button, &QPushButton::clicked, this, &CCommonEditIntSpinButton::ManageChangeButtonValue);
    connect(_Ui->_Plus_Button, &QPushButton::clicked, this, &CCommonEditIntSpinButton::ManageChangeButtonValue);
    connect(_Ui->_Value_Edit, &CCommonEditIntegerValue::EditValueChanged, this,
            &CCommonEditIntSpinButton::UpdateButtons);
    connect(_Ui->_Value_Edit, &CCommonEditIntegerValue::RangeChanged, this, &CCommonEditIntSpinButton::UpdateButtons);
    connect(_Ui->_Value_Edit, &CCommonEditIntegerValue::EditValueChanged, this,
            &CCommonEditIntSpinButton::EditFinishedAndValidated);
}

CCommonEditIntSpinButton::~CCommonEditIntSpinButton() = default;

void CCommonEditIntSpinButton::SetSpinBoxButtonValue(const int& spin_box_value)
{
    CASSERT(spin_box_value != UNDEFINED_VALUE);
    _Step = spin_box_value;
}

void CCommonEditIntSpinButton::SetRange(const int& min, const int& max)
{
    CASSERT(_Ui != NULL);
    CASSERT(_Ui->_Value_Edit != NULL);
    _Ui->_Value_Edit->SetRange(min, max);
}

void CCommonEditIntSpinButton::SetEditValue(const int& value)
{
    CASSERT(_Ui != NULL);
    CASSERT(_Ui->_Value_Edit != NULL);
    _Ui->_Value_Edit->SetEditValue(value, false);
    UpdateButtons();
}

int CCommonEditIntSpinButton::GetEditValue() const
{
    CASSERT(_Ui != NULL);
    CASSERT(_Ui->_Value_Edit != NULL);
    return _Ui->_Value_Edit->GetEditValue();
}

void CCommonEditIntSpinButton::ManageChangeButtonValue()
{
    QObject* curr_sender = sender();
    CASSERT(curr_sender != NULL);
    CASSERT(_Ui->_Value_Edit != NULL);
    const qint64 value = _Ui->_Value_Edit->GetEditValue();
    int min = 0;
    int max = 0;
    _Ui->_Value_Edit->GetRange(min, max);
    qint64 next = value;
    if (curr_sender == _Ui->_Plus_Button)
        next = qMin<qint64>(value + _Step, max);
    else if (curr_sender == _Ui->_Minus_Button)
        next = qMax<qint64>(value - _Step, min);
    _Ui->_Value_Edit->SetEditValue(static_cast<int>(next), false);
    UpdateButtons();
}

void CCommonEditIntSpinButton::UpdateButtons()
{
    int min = 0;
    int max = 0;
    _Ui->_Value_Edit->GetRange(min, max);
    const int value = _Ui->_Value_Edit->GetEditValue();
    _Ui->_Minus_Button->setEnabled(min < value);
    _Ui->_Plus_Button->setEnabled(value < max);
}
