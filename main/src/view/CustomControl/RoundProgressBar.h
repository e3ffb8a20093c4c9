#pragma once

#include <QColor>
#include <QPair>
#include <QVector>
#include <QWidget>

// A round gauge: a ring, pie or line whose arc shows a value in a range, with a centre text.
class QRoundProgressBar : public QWidget
{
    Q_OBJECT

public:
    enum BarStyle
    {
        RingStyle = 0,
        PieStyle = 1,
        LineStyle = 2
    };
    enum UPDATE_FLAG
    {
        UF_VALUE = 1,
        UF_PERCENT = 2,
        UF_MAX = 4,
        UF_RANGE = 8
    };

    explicit QRoundProgressBar(QWidget* parent = nullptr);

    double minimum() const { return _Min; }
    double maximum() const { return _Max; }
    double value() const { return _Value; }
    QString format() const { return _Format; }
    int decimals() const { return _Decimals; }
    void setNullPosition(double position);
    void setBarStyle(BarStyle style);
    void setOutlinePenWidth(double width);
    void setDataPenWidth(double width);
    void setinnerPenWidth(double width);
    void setDataColors(const QVector<QPair<double, QColor>>& stops);
    void setFormat(const QString& format);
    void resetFormat();
    void setDecimals(int count);
    void setMaxScaleAngle(double angle) { _Scale_Angle = angle; }
    void setScaleBkColor(const QColor& color) { _Scale_Bk_Color = color; }
    void ForceRebuildBrushReset() { _Rebuild_Brush = true; }

    QSize minimumSizeHint() const override { return QSize(32, 32); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    // The arc of a value, in degrees, measured from the minimum; 0 for a range of no width.
    double ArcLength(double value) const;
    virtual QString valueToText(double value) const;

public slots:
    void setRange(double min, double max);
    void setMinimum(double min) { setRange(min, _Max); }
    void setMaximum(double max) { setRange(_Min, max); }
    void setValue(double val);
    void setValue(int val) { setValue(static_cast<double>(val)); }

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void drawBackground(QPainter& painter, const QRectF& base_rect);
    virtual void drawBase(QPainter& painter, const QRectF& base_rect, const QRectF& inner_rect);
    virtual void drawInner(QPainter& painter, const QRectF& inner_rect);
    virtual void drawValue(QPainter& painter, const QRectF& base_rect, const QRectF& inner_rect, double value,
                           double arc_length);
    virtual void calculateInnerRect(const QRectF& base_rect, double outer_radius, QRectF& inner_rect,
                                    double& inner_radius);
    virtual void drawText(QPainter& painter, const QRectF& inner_rect, double inner_radius, double value);
    virtual void valueFormatChanged();

private:
    void rebuildDataBrushIfNeeded();
    QPen PenOf(const QColor& color, double width) const;

    double _Min = 0;
    double _Max = 100;
    double _Value = 25;
    double _Null_Position = 90;
    BarStyle _Bar_Style = RingStyle;
    double _Outline_Pen_Width = 1.0;
    double _Data_Pen_Width = 1.0;
    double _Inner_Pen_Width = 1.0;
    QVector<QPair<double, QColor>> _Data_Colors;
    bool _Rebuild_Brush = false;
    QString _Format = QStringLiteral("%p%");
    int _Decimals = 1;
    int _Update_Flags = UF_PERCENT;
    double _Scale_Angle = 360.0;
    QColor _Scale_Bk_Color = Qt::black;
};
