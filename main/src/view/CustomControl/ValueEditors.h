#pragma once

#include "common/res/src/CommonValueEditors.h"
#include "common/res/src/WidgetBases.h"
#include "constants/SpinButtonSteps.h"
#include "main/src/view/CustomControl/WidgetShowModeManager.h"

#include <QHBoxLayout>
#include <QList>
#include <QSharedPointer>
#include <QTextEdit>

class CBaseButton;

// The show-mode part shared by the editors of this file: the manager, its paint and change
// hooks with the skin's input radius, and the activation of the hosting item view on focus.
class CEditorShowMode
{
public:
    explicit CEditorShowMode(QWidget* editor);
    void SetEnableStatusResponsabilityToParent(bool status);
    bool SetShowModeManagement(bool status);
    void OnEvent(QWidget* editor, QEvent* event);
    void OnPaint(QPaintEvent* event);
    void OnChange(QEvent* event);
    CWidgetShowModeManager* Manager() const { return _ShowMode_Manager.data(); }

private:
    QSharedPointer<CWidgetShowModeManager> _ShowMode_Manager;
};

#define VK_SHOW_MODE_EDITOR_INTERFACE                                                                                  \
public:                                                                                                                \
    void SetEnableStatusResponsabilityToParent(bool status)                                                            \
    {                                                                                                                  \
        _Show_Mode.SetEnableStatusResponsabilityToParent(status);                                                      \
    }                                                                                                                  \
    bool SetShowModeManagement(bool status)                                                                            \
    {                                                                                                                  \
        return _Show_Mode.SetShowModeManagement(status);                                                               \
    }                                                                                                                  \
    CWidgetShowModeManager* GetShowModeManager() const                                                                 \
    {                                                                                                                  \
        return _Show_Mode.Manager();                                                                                   \
    }                                                                                                                  \
                                                                                                                       \
protected:                                                                                                             \
    bool event(QEvent* event) override;                                                                                \
    void paintEvent(QPaintEvent* event) override;                                                                      \
    void changeEvent(QEvent* event) override;                                                                          \
                                                                                                                       \
private:                                                                                                               \
    CEditorShowMode _Show_Mode{this};

class CEditRealValue : public CCommonEditRealValue
{
    Q_OBJECT
    VK_SHOW_MODE_EDITOR_INTERFACE

public:
    explicit CEditRealValue(QWidget* parent = nullptr) : CCommonEditRealValue(parent) {}
    QSize sizeHint() const override;

protected:
    // Validates the value behind the shown text (symbols, implied sign); a refused text stays.
    bool ValidateValueText(const QString& value_text);
};

// A gain: "-∞" at the bottom of the range, one decimal, an unsigned entry taken as attenuation.
class CEditGainValue : public CEditRealValue
{
    Q_OBJECT

public:
    static const QString MINUS_INFINITY;

    explicit CEditGainValue(QWidget* parent = nullptr) : CEditRealValue(parent) {}
    QString ConvertGainValueToSymbol(double value) const;
    QString ConvertGainSymbolToValue(const QString& text) const;
    void SetTextOnEdit(const QString& text) override;
    QString GetTextOnEdit() const override;
    void SetEditValue(double value, bool delayed) override;
    bool ValidateValue() override;
};

// A compressor ratio: "∞" at the top of the range, one decimal.
class CEditRatioValue : public CEditRealValue
{
    Q_OBJECT

public:
    static const QString INFINITY_SIGN;

    explicit CEditRatioValue(QWidget* parent = nullptr) : CEditRealValue(parent) {}
    QString ConvertRatioValueToSymbol(double value) const;
    QString ConvertRatioSymbolToValue(const QString& text) const;
    void SetTextOnEdit(const QString& text) override;
    QString GetTextOnEdit() const override;
    void SetEditValue(double value, bool delayed) override;
    bool ValidateValue() override;
};

class CEditIntegerValue : public CCommonEditIntegerValue
{
    Q_OBJECT
    VK_SHOW_MODE_EDITOR_INTERFACE

public:
    explicit CEditIntegerValue(QWidget* parent = nullptr) : CCommonEditIntegerValue(parent) {}
};

class CEditIpValue : public CCommonEditIpValue
{
    Q_OBJECT
    VK_SHOW_MODE_EDITOR_INTERFACE

public:
    explicit CEditIpValue(QWidget* parent = nullptr) : CCommonEditIpValue(parent) {}
};

class CEditStringValue : public CCommonEditStringValue
{
    Q_OBJECT
    VK_SHOW_MODE_EDITOR_INTERFACE

public:
    explicit CEditStringValue(QWidget* parent = nullptr) : CCommonEditStringValue(parent) {}
};

// A real-value editor between a step-down and a step-up button, stepping by a value-banded table.
class CLineEditContainer : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CLineEditContainer(QWidget* parent = nullptr);

    template <typename T>
    void Initialize(const QList<SpinButtonSteps::LIMITS>* spin_box_step, int auto_repeat_ms, int notify_delay_ms,
                    bool show_plus, bool hide_buttons, const QString& measure_unit)
    {
        auto* edit = new T(this);
        SetUp(edit, spin_box_step, auto_repeat_ms, notify_delay_ms, show_plus, hide_buttons, measure_unit);
    }

    void SetSpinBoxStep(const QList<SpinButtonSteps::LIMITS>* spin_box_step);
    void InstallAllChildsEventFilter(QWidget* filter);
    CCommonEditRealValue* GetEdit() const { return _Edit; }
    CBaseButton* GetStepUpButton() const { return _Step_Up; }
    CBaseButton* GetStepDownButton() const { return _Step_Down; }

signals:
    void NotifyChangeStepUp();
    void NotifyChangeStepDown();

public slots:
    void ManageChangeStep();
    void UpdateSpinButtonStatus();
    void ManageShowModeStatusChange(bool show_mode_status);

private:
    void SetUp(CCommonEditRealValue* edit, const QList<SpinButtonSteps::LIMITS>* spin_box_step, int auto_repeat_ms,
               int notify_delay_ms, bool show_plus, bool hide_buttons, const QString& measure_unit);

    CCommonEditRealValue* _Edit = nullptr;
    QHBoxLayout _Layout;
    CBaseButton* _Step_Up;
    CBaseButton* _Step_Down;
    QList<SpinButtonSteps::LIMITS> _Steps;
};

// A password field whose input is limited by a pattern; never shown in the clear.
class CPasswordLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CPasswordLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void SetLockingPasswordCharactersConstraintsPatternString(const QString& pattern);
};

class CStaticTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit CStaticTextEdit(QWidget* parent = nullptr) : QTextEdit(parent) {}
};
