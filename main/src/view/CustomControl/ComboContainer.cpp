#include "main/src/view/CustomControl/ComboContainer.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/view/CustomControl/ComboBox.h"

#include <exception>

CComboContainer::CComboContainer(QWidget* parent)
    : CCustomWidget(parent), _Layout(this), _Spin_Button_Up(this), _Spin_Button_Down(this)
{
}

void CComboContainer::SetUpButton(CBaseButton& button, const QString& text, const QString& name, int interval,
                                  bool hide)
{
    button.setText(text);
    button.setObjectName(name);
    button.setAutoRepeat(true);
    button.setAutoRepeatInterval(interval);
    button.setHidden(hide);
    button.SetEnableStatusResponsabilityToParent(true);
    _Layout.addWidget(&button);
}

template <>
void CComboContainer::Initialize<CComboBox>(int auto_repeat_interval_ms, int notify_delay_ms, bool reverse_step,
                                            bool hide_buttons)
{
    try
    {
        _Layout.setContentsMargins(0, 0, 0, 0);
        _Layout.setSpacing(2);
        _Reverse_Step = reverse_step;
        SetUpButton(_Spin_Button_Down, QStringLiteral("-"), QStringLiteral("_Spin_Button_Down"),
                    auto_repeat_interval_ms, hide_buttons);
        _Combo = new CComboBox(this);
        _Combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        _Combo->setObjectName(QStringLiteral("_Combo_Spin_Button"));
        _Combo->SetTimeOutSendNotifyDelayed(notify_delay_ms);
        connect(_Combo, &CComboBox::ComboInitializeChanged, this, &CComboContainer::UpdateSpinButtonStatus);
        _Combo->setStyleSheet(QStringLiteral("CComboBox{margin-bottom: 1px;}"));
        _Layout.addWidget(_Combo);
        SetUpButton(_Spin_Button_Up, QStringLiteral("+"), QStringLiteral("_Spin_Button_Up"), auto_repeat_interval_ms,
                    hide_buttons);
        connect(&_Spin_Button_Down, &QAbstractButton::clicked, this, &CComboContainer::ManageChangeStep);
        connect(&_Spin_Button_Up, &QAbstractButton::clicked, this, &CComboContainer::ManageChangeStep);
        connect(_Combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CComboContainer::ManageCurrentIndexChanged);
        connect(_Combo, &CComboBox::ComboValueChanged, this, &CComboContainer::UpdateSpinButtonStatus);
        connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
                &CComboContainer::ManageShowModeStatusChange);
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CComboBox* CComboContainer::GetCombo() const
{
    CASSERT(_Combo != NULL);
    return _Combo;
}

void CComboContainer::ManageChangeStep()
{
    QObject* curr_sender = sender();
    CASSERT(curr_sender != NULL);
    CASSERT(_Combo != NULL);
    if (curr_sender == nullptr || _Combo == nullptr)
        return;
    const bool plus = curr_sender == &_Spin_Button_Up;
    const bool raise = plus != _Reverse_Step;
    const int index = _Combo->currentIndex();
    if (raise && index < _Combo->count() - 1)
        _Combo->SetComboBoxValue(index + 1, false);
    else if (!raise && index >= 1)
        _Combo->SetComboBoxValue(index - 1, false);
}

void CComboContainer::ManageCurrentIndexChanged(int index)
{
    Q_UNUSED(index);
    UpdateSpinButtonStatus();
}

void CComboContainer::ManageShowModeStatusChange(bool show_mode_status)
{
    if (!show_mode_status)
        UpdateSpinButtonStatus();
}

void CComboContainer::UpdateSpinButtonStatus()
{
    CASSERT(_Combo != NULL);
    if (_Combo == nullptr)
        return;
    const int index = _Combo->currentIndex();
    const bool can_lower = index > 0;
    const bool can_raise = index < _Combo->count() - 1;
    CBaseButton& lowering = _Reverse_Step ? _Spin_Button_Up : _Spin_Button_Down;
    CBaseButton& raising = _Reverse_Step ? _Spin_Button_Down : _Spin_Button_Up;
    lowering.setEnabled(can_lower);
    raising.setEnabled(can_raise);
}
