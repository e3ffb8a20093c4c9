#pragma once

#include <QMargins>
#include <QSize>

// The layout, kind and enabled state of a bar meter, held by its controller.
class CMeterModel
{
public:
    enum LAYOUT
    {
        UNDEF_LAY = 0,
        VERTICAL = 1,
        HORIZONTAL = 2
    };

    enum METER_TYPE
    {
        UNDEF_METER = 0,
        AUDIO_LEVEL_METER = 1,
        GAIN_REDUCTION_METER = 2,
        TEMPERATURE_METER = 3
    };

    void SetLayout(LAYOUT layout) { _Layout = layout; }
    LAYOUT GetLayout() const { return _Layout; }
    void SetEnabled(bool enabled) { _Enabled = enabled; }
    bool GetEnabled() const { return _Enabled; }
    void SetMeterType(METER_TYPE type) { _Meter_Type = type; }
    METER_TYPE GetMeterType() const { return _Meter_Type; }
    void SetLayoutSpacing(const QSize& spacing) { _Layout_Spacing = spacing; }
    QSize GetLayoutSpacing() const { return _Layout_Spacing; }
    void SetMargins(const QMargins& margins) { _Margins = margins; }
    QMargins GetMargins() const { return _Margins; }

private:
    LAYOUT _Layout = UNDEF_LAY;
    bool _Enabled = false;
    METER_TYPE _Meter_Type = UNDEF_METER;
    QSize _Layout_Spacing{0, 0};
    QMargins _Margins{0, 0, 0, 0};
};
