#include "main/src/view/CustomControl/ValueEditors.h"

#include "common/res/src/GraphicsUtility.h"
#include "common/res/src/ItemViewActivation.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/BaseControls.h"

#include <QDoubleValidator>
#include <QRegExpValidator>

#include <exception>

CEditorShowMode::CEditorShowMode(QWidget* editor)
{
    try
    {
        _ShowMode_Manager.reset(new CWidgetShowModeManager(editor));
        _ShowMode_Manager->Initialize();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

void CEditorShowMode::SetEnableStatusResponsabilityToParent(bool status)
{
    CASSERT(_ShowMode_Manager != NULL);
    if (_ShowMode_Manager)
        _ShowMode_Manager->SetTargetWidgetEnableStatusResponsabilityToParent(status);
}

bool CEditorShowMode::SetShowModeManagement(bool status)
{
    CASSERT(_ShowMode_Manager != NULL);
    if (!_ShowMode_Manager)
        return false;
    if (status)
        _ShowMode_Manager->EnableManagement();
    else
        _ShowMode_Manager->DisableManagement();
    return _ShowMode_Manager->IsShowModeManaged();
}

void CEditorShowMode::OnEvent(QWidget* editor, QEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->type() == QEvent::FocusIn)
        IActivatableItemView::ActivateHostOf(editor);
}

void CEditorShowMode::OnPaint(QPaintEvent* event)
{
    CASSERT(_ShowMode_Manager != NULL);
    if (_ShowMode_Manager)
        _ShowMode_Manager->ManageWidgetPaintEvent(event,
                                                  CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(
                                                      QStringLiteral("var(input_widget_border)")));
}

void CEditorShowMode::OnChange(QEvent* event)
{
    CASSERT(event != NULL);
    if (_ShowMode_Manager && event != nullptr)
        _ShowMode_Manager->ManageWidgetChangeEvent(event);
}

#define VK_SHOW_MODE_EDITOR_IMPLEMENTATION(Class, Base)                                                                \
    bool Class::event(QEvent* event)                                                                                   \
    {                                                                                                                  \
        _Show_Mode.OnEvent(this, event);                                                                               \
        return Base::event(event);                                                                                     \
    }                                                                                                                  \
    void Class::paintEvent(QPaintEvent* event)                                                                         \
    {                                                                                                                  \
        Base::paintEvent(event);                                                                                       \
        _Show_Mode.OnPaint(event);                                                                                     \
    }                                                                                                                  \
    void Class::changeEvent(QEvent* event)                                                                             \
    {                                                                                                                  \
        Base::changeEvent(event);                                                                                      \
        _Show_Mode.OnChange(event);                                                                                    \
    }

VK_SHOW_MODE_EDITOR_IMPLEMENTATION(CEditRealValue, CCommonEditRealValue)
VK_SHOW_MODE_EDITOR_IMPLEMENTATION(CEditIntegerValue, CCommonEditIntegerValue)
VK_SHOW_MODE_EDITOR_IMPLEMENTATION(CEditIpValue, CCommonEditIpValue)
VK_SHOW_MODE_EDITOR_IMPLEMENTATION(CEditStringValue, CCommonEditStringValue)
#undef VK_SHOW_MODE_EDITOR_IMPLEMENTATION

QSize CEditRealValue::sizeHint() const
{
    return CGraphicsUtility::GetInstance()->GetTextDimension(this, QStringLiteral("WWWWW"));
}

namespace
{
double RangeMin(const CCommonEditRealValue* edit)
{
    double min = 0;
    double max = 0;
    edit->GetRange(min, max);
    return min;
}

double RangeMax(const CCommonEditRealValue* edit)
{
    double min = 0;
    double max = 0;
    edit->GetRange(min, max);
    return max;
}

bool HasValidator(const CCommonLineEdit* edit)
{
    return qobject_cast<QDoubleValidator*>(edit->GetValidator().data()) != nullptr;
}
}

const QString CEditGainValue::MINUS_INFINITY = QStringLiteral("-") + QChar(0x221E);
const QString CEditRatioValue::INFINITY_SIGN = QString(QChar(0x221E));

QString CEditGainValue::ConvertGainValueToSymbol(double value) const
{
    if (value <= RangeMin(this))
        return MINUS_INFINITY;
    return QString::number(value, 'f', 1);
}

QString CEditGainValue::ConvertGainSymbolToValue(const QString& text) const
{
    if (text == MINUS_INFINITY)
        return QStringLiteral("%1").arg(RangeMin(this), 0, 'g', -1);
    return text;
}

void CEditGainValue::SetTextOnEdit(const QString& text)
{
    const bool had_selection = hasSelectedText();
    const QString value_text = HasValidator(this) ? ConvertGainSymbolToValue(text) : text;
    SetLastResultOk(value_text);
    bool is_number = false;
    const double value = value_text.toDouble(&is_number);
    blockSignals(true);
    setText(is_number && value > 0 && !text.startsWith(QLatin1Char('+')) ? QStringLiteral("+") + text : text);
    blockSignals(false);
    if (had_selection)
        selectAll();
}

QString CEditGainValue::GetTextOnEdit() const
{
    QString shown = text();
    if (!shown.contains(QLatin1Char('-')) && !shown.contains(QLatin1Char('+')))
        shown.prepend(QLatin1Char('-'));
    return ConvertGainSymbolToValue(shown);
}

void CEditGainValue::SetEditValue(double value, bool)
{
    SetTextOnEdit(ConvertGainValueToSymbol(value));
    emit EditValueChanged();
}

bool CEditRealValue::ValidateValueText(const QString& value_text)
{
    const QString shown = text();
    blockSignals(true);
    setText(value_text);
    const bool valid = CEditRealValue::ValidateValue();
    if (!valid && text() == value_text)
        setText(shown);
    blockSignals(false);
    return valid;
}

bool CEditGainValue::ValidateValue()
{
    // The commit reads the value behind the symbols and the attenuation sign.
    return ValidateValueText(GetTextOnEdit());
}

QString CEditRatioValue::ConvertRatioValueToSymbol(double value) const
{
    if (value >= RangeMax(this))
        return INFINITY_SIGN;
    return QString::number(value, 'f', 1);
}

QString CEditRatioValue::ConvertRatioSymbolToValue(const QString& text) const
{
    if (text == INFINITY_SIGN)
        return QStringLiteral("%1").arg(RangeMax(this), 0, 'g', -1);
    return text;
}

void CEditRatioValue::SetTextOnEdit(const QString& text)
{
    SetLastResultOk(HasValidator(this) ? ConvertRatioSymbolToValue(text) : text);
    blockSignals(true);
    setText(text);
    blockSignals(false);
}

QString CEditRatioValue::GetTextOnEdit() const
{
    return ConvertRatioSymbolToValue(text());
}

void CEditRatioValue::SetEditValue(double value, bool)
{
    SetTextOnEdit(ConvertRatioValueToSymbol(value));
    emit EditValueChanged();
}

bool CEditRatioValue::ValidateValue()
{
    return ValidateValueText(GetTextOnEdit());
}

CLineEditContainer::CLineEditContainer(QWidget* parent)
    : CCustomWidget(parent), _Step_Up(new CBaseButton(this)), _Step_Down(new CBaseButton(this))
{
    setLayout(&_Layout);
}

void CLineEditContainer::SetUp(CCommonEditRealValue* edit, const QList<SpinButtonSteps::LIMITS>* spin_box_step,
                               int auto_repeat_ms, int notify_delay_ms, bool show_plus, bool hide_buttons,
                               const QString& measure_unit)
{
    _Layout.setContentsMargins(0, 0, 0, 0);
    _Layout.setSpacing(2);
    const auto set_up_button = [&](CBaseButton* button, const char* text, const char* name)
    {
        button->setText(QLatin1String(text));
        button->setObjectName(QLatin1String(name));
        button->setAutoRepeat(true);
        button->setAutoRepeatInterval(auto_repeat_ms);
        button->setHidden(hide_buttons);
        button->SetEnableStatusResponsabilityToParent(true);
    };
    set_up_button(_Step_Down, "-", "_Spin_Button_Down");
    _Layout.addWidget(_Step_Down);
    _Edit = edit;
    _Edit->setObjectName(QStringLiteral("_Edit_Spin_Button"));
    _Edit->SetTimeOutSendNotifyDelayed(notify_delay_ms);
    _Edit->ShowPlusSymbol(show_plus);
    _Edit->SetValueMeasureUnit(measure_unit);
    _Layout.addWidget(_Edit);
    set_up_button(_Step_Up, "+", "_Spin_Button_Up");
    _Layout.addWidget(_Step_Up);
    setMinimumWidth(1);
    if (spin_box_step != nullptr)
    {
        SetSpinBoxStep(spin_box_step);
        connect(_Step_Up, &QPushButton::clicked, this, &CLineEditContainer::ManageChangeStep);
        connect(_Step_Down, &QPushButton::clicked, this, &CLineEditContainer::ManageChangeStep);
    }
    else
    {
        connect(_Step_Up, &QPushButton::clicked, this, &CLineEditContainer::NotifyChangeStepUp);
        connect(_Step_Down, &QPushButton::clicked, this, &CLineEditContainer::NotifyChangeStepDown);
    }
    connect(_Edit, &CCommonEditRealValue::EditValueChanged, this, &CLineEditContainer::UpdateSpinButtonStatus);
    connect(_Edit, &CCommonEditRealValue::RangeChanged, this, &CLineEditContainer::UpdateSpinButtonStatus);
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CLineEditContainer::ManageShowModeStatusChange);
}

void CLineEditContainer::SetSpinBoxStep(const QList<SpinButtonSteps::LIMITS>* spin_box_step)
{
    CASSERT(spin_box_step != NULL);
    if (spin_box_step == nullptr)
        return;
    CASSERT(spin_box_step->count() > 0);
    if (spin_box_step->isEmpty() || spin_box_step->isSharedWith(_Steps))
        return;
    _Steps = *spin_box_step;
}

void CLineEditContainer::InstallAllChildsEventFilter(QWidget* filter)
{
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* pb : children)
    {
        CASSERT(pb != NULL);
        if (pb != nullptr)
            pb->installEventFilter(filter);
    }
    installEventFilter(filter);
}

void CLineEditContainer::ManageChangeStep()
{
    QObject* curr_sender = sender();
    CASSERT(curr_sender != NULL);
    CASSERT(_Edit != NULL);
    if (curr_sender == nullptr || _Edit == nullptr || (curr_sender != _Step_Up && curr_sender != _Step_Down))
        return;
    double min = 0;
    double max = 0;
    _Edit->GetRange(min, max);
    const double value = _Edit->GetEditValue();
    double step = 0;
    if (!SpinButtonSteps::FindStep(_Steps, value, &step))
        return;
    const double next = curr_sender == _Step_Up ? qMin(value + step, max) : qMax(value - step, min);
    _Edit->SetStepValue(next);
}

void CLineEditContainer::UpdateSpinButtonStatus()
{
    CASSERT(_Edit != NULL);
    if (_Edit == nullptr)
        return;
    double min = 0;
    double max = 0;
    _Edit->GetRange(min, max);
    const double value = _Edit->GetEditValue();
    _Step_Down->setEnabled(value > min);
    _Step_Up->setEnabled(max > value);
}

void CLineEditContainer::ManageShowModeStatusChange(bool show_mode_status)
{
    if (!show_mode_status && _Edit != nullptr)
        UpdateSpinButtonStatus();
}

void CPasswordLineEdit::SetLockingPasswordCharactersConstraintsPatternString(const QString& pattern)
{
    try
    {
        setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), this));
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
    setEchoMode(QLineEdit::Password);
}
