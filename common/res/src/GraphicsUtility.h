#pragma once

#include <QGraphicsProxyWidget>
#include <QSize>
#include <QString>

class QWidget;

// Text measurement in a widget's font and snapping to a grid step.
class CGraphicsUtility
{
public:
    static CGraphicsUtility* GetInstance();

    QSize GetTextDimension(const QWidget* widget, const QString& text) const;
    // round(value / step) * step, halves away from zero.
    double SnapValue(const double& value, const double& snap) const;

private:
    CGraphicsUtility() = default;
};

// The scene proxy of an item's widget view; it owns the embedded widget.
class CItemViewProxyWidget : public QGraphicsProxyWidget
{
public:
    explicit CItemViewProxyWidget(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CItemViewProxyWidget() override;
};
