#pragma once

#include <QSize>

// The settings and value of a slider, held by its controller.
class CSliderModel
{
public:
    enum LAYOUT
    {
        UNDEF_LAY = 0,
        VERTICAL = 1,
        HORIZONTAL = 2
    };

    // Left and right for a vertical slider, above and below for a horizontal one.
    enum SCALE_PLACEMENT
    {
        UNDEF_PLACEMENT = 0,
        SCALE_LEFT = 1,
        SCALE_ABOVE = 2,
        SCALE_RIGHT = 3,
        SCALE_BELOW = 4
    };

    void SetLayout(LAYOUT layout) { _Layout = layout; }
    LAYOUT GetLayout() const { return _Layout; }
    void SetLayoutSpacing(const QSize& spacing) { _Layout_Spacing = spacing; }
    QSize GetLayoutSpacing() const { return _Layout_Spacing; }
    void SetTimeOutNotifyValueChangedDelayed(int ms) { _Time_Out_Notify_Value_Changed_Delayed = ms; }
    int GetTimeOutNotifyValueChangedDelayed() const { return _Time_Out_Notify_Value_Changed_Delayed; }
    void SetScalePlacement(SCALE_PLACEMENT placement) { _Scale_Placement = placement; }
    SCALE_PLACEMENT GetScalePlacement() const { return _Scale_Placement; }
    void SetValue(double value) { _Value = value; }
    double GetValue() const { return _Value; }

private:
    LAYOUT _Layout = UNDEF_LAY;
    QSize _Layout_Spacing{0, 0};
    int _Time_Out_Notify_Value_Changed_Delayed = 0;
    SCALE_PLACEMENT _Scale_Placement = UNDEF_PLACEMENT;
    double _Value = 0.0;
};
