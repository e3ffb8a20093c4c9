#pragma once

#include "common/res/src/CommonLineEdit.h"

#include <QSharedPointer>
#include <QWidget>

class QDoubleValidator;
class QIntValidator;
namespace Ui
{
class CCommonEditIntSpinButton;
}

// A number with a fixed count of decimals, a range and an optional unit.
class CCommonEditRealValue : public CCommonLineEdit
{
    Q_OBJECT

public:
    explicit CCommonEditRealValue(QWidget* parent = nullptr);

    void SetRange(double min, double max, int decimals);
    void GetRange(double& min, double& max) const;
    int GetDecimals() const;
    virtual void SetEditValue(double value, bool delayed);
    double GetEditValue() const;
    void SetStepValue(double value);
    void ShowPlusSymbol(bool status) { _Show_Plus_Sign = status; }
    void SetValueMeasureUnit(const QString& unit) { _Measure_Unit = unit; }

    bool ValidateValue() override;
    QString FormatErrorMessage() const override;

    // The value of a typed text: "," or "." taken as the decimal point, rounded to the
    // decimals. ok is false for a text that is not a number.
    double TextToValue(const QString& text, bool* ok) const;

signals:
    void EditValueChanged();
    void RangeChanged();

private:
    QDoubleValidator* Validator() const;

    bool _Show_Plus_Sign = false;
    QString _Measure_Unit;
};

// A whole number with a range.
class CCommonEditIntegerValue : public CCommonLineEdit
{
    Q_OBJECT

public:
    explicit CCommonEditIntegerValue(QWidget* parent = nullptr);

    void SetRange(int min, int max);
    void GetRange(int& min, int& max) const;
    void SetEditValue(int value, bool delayed);
    int GetEditValue() const;

    bool ValidateValue() override;
    QString FormatErrorMessage() const override;

signals:
    void EditValueChanged();
    void RangeChanged();

private:
    QIntValidator* Validator() const;
};

class CCommonEditIpValue : public CCommonLineEdit
{
    Q_OBJECT

public:
    static const char* const ADDRESS_PATTERN;

    explicit CCommonEditIpValue(QWidget* parent = nullptr);
    void CreateValidator();
    QString FormatErrorMessage() const override;
};

class CCommonEditStringValue : public CCommonLineEdit
{
    Q_OBJECT

public:
    explicit CCommonEditStringValue(QWidget* parent = nullptr);
    void SetRange(int length);
    QString FormatErrorMessage() const override;
};

// An integer editor between a minus and a plus button.
class CCommonEditIntSpinButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int UNDEFINED_VALUE = -1;

    explicit CCommonEditIntSpinButton(QWidget* parent = nullptr);
    ~CCommonEditIntSpinButton() override;

    void SetSpinBoxButtonValue(const int& spin_box_value);
    void SetRange(const int& min, const int& max);
    void SetEditValue(const int& value);
    int GetEditValue() const;
    Ui::CCommonEditIntSpinButton* GetUi() const { return _Ui.data(); }

signals:
    void EditFinishedAndValidated();

public slots:
    void ManageChangeButtonValue();

private:
    void UpdateButtons();

    int _Step = 0;
    QSharedPointer<Ui::CCommonEditIntSpinButton> _Ui;
};
