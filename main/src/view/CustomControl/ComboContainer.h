#pragma once

#include "common/res/src/WidgetBases.h"
#include "main/src/view/CustomControl/BaseControls.h"

#include <QHBoxLayout>

class CComboBox;

// A "-" button, a combo box and a "+" button in a row: the buttons step the box's index, repeat
// while held and are enabled only where a step is possible. Event-loop thread only.
class CComboContainer : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CComboContainer(QWidget* parent = nullptr);
    ~CComboContainer() override = default;

    // Builds the row; the device views pass 50 ms and 300 ms.
    template <class COMBO>
    void Initialize(int auto_repeat_interval_ms, int notify_delay_ms, bool reverse_step, bool hide_buttons);

    CComboBox* GetCombo() const;
    CBaseButton* GetSpinButtonUp() { return &_Spin_Button_Up; }
    CBaseButton* GetSpinButtonDown() { return &_Spin_Button_Down; }

public slots:
    void ManageChangeStep();
    void ManageCurrentIndexChanged(int index);
    void ManageShowModeStatusChange(bool show_mode_status);
    void UpdateSpinButtonStatus();

private:
    void SetUpButton(CBaseButton& button, const QString& text, const QString& name, int interval, bool hide);

    CComboBox* _Combo = nullptr;
    QHBoxLayout _Layout;
    CBaseButton _Spin_Button_Up;
    CBaseButton _Spin_Button_Down;
    bool _Reverse_Step = false;
};
template <>
void CComboContainer::Initialize<CComboBox>(int auto_repeat_interval_ms, int notify_delay_ms, bool reverse_step,
                                            bool hide_buttons);
