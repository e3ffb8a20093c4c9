#pragma once

#include <QList>
#include <QString>

// One mark of a printed scale: where it lies in scale units, how many decimals a slider resolves
// on the scale, and the label to print (empty: the formatted value).
class CScaleConfiguration
{
public:
    CScaleConfiguration() = default;
    CScaleConfiguration(double value, double decimals, const QString& text = QString())
        : _Value(value), _Decimals(decimals), _Text(text)
    {
    }

    double GetValue() const { return _Value; }
    const double& GetValueRef() const { return _Value; }
    double GetDecimals() const { return _Decimals; }
    const QString& GetText() const { return _Text; }
    void SetText(const QString& text) { _Text = text; }

    bool operator==(const CScaleConfiguration& other) const
    {
        return _Value == other._Value && _Decimals == other._Decimals && _Text == other._Text;
    }

private:
    double _Value = 0.0;
    double _Decimals = 0.0;
    QString _Text;
};

// The settings of a meter or slider scale, held by its controller.
class CScaleModel
{
public:
    enum LAYOUT
    {
        UNDEF_LAY = 0,
        VERTICAL = 1,
        HORIZONTAL = 2
    };

    // Used by the vertical layout only: any value but LEFT_ALIGNMENT aligns the labels right.
    enum SCALE_TEXT_ALIGNMENT
    {
        LEFT_ALIGNMENT = 0,
        RIGHT_ALIGNMENT = 1
    };

    void SetShowScaleStatus(bool status) { _Show_Scale = status; }
    bool GetShowScaleStatus() const { return _Show_Scale; }
    void SetScaleSign(bool sign) { _Scale_Sign = sign; }
    bool GetScaleSign() const { return _Scale_Sign; }
    void SetScaleValue(const QList<CScaleConfiguration>& values);
    const QList<CScaleConfiguration>& GetScaleValue() const { return _Scale_Values; }
    void SetLayout(LAYOUT layout) { _Layout = layout; }
    LAYOUT GetLayout() const { return _Layout; }
    void SetScaleTextAlignment(SCALE_TEXT_ALIGNMENT alignment) { _Text_Alignment = alignment; }
    SCALE_TEXT_ALIGNMENT GetScaleTextAlignment() const { return _Text_Alignment; }
    void SetLogicWidth(int width) { _Logic_Width = width; }
    int GetLogicWidth() const { return _Logic_Width; }
    void SetLogicHeight(int height) { _Logic_Height = height; }
    int GetLogicHeight() const { return _Logic_Height; }

private:
    bool _Show_Scale = false;
    bool _Scale_Sign = true;
    QList<CScaleConfiguration> _Scale_Values;
    LAYOUT _Layout = UNDEF_LAY;
    SCALE_TEXT_ALIGNMENT _Text_Alignment = LEFT_ALIGNMENT;
    int _Logic_Width = -1;
    int _Logic_Height = -1;
};
