#include "common/res/src/GraphicsUtility.h"

#include "common/utils/DbgAssert.h"

#include <QFontMetrics>
#include <QWidget>

#include <cmath>

CGraphicsUtility* CGraphicsUtility::GetInstance()
{
    static CGraphicsUtility instance;
    return &instance;
}

QSize CGraphicsUtility::GetTextDimension(const QWidget* widget, const QString& text) const
{
    CASSERT(widget != NULL);
    if (widget == nullptr)
        return QSize();
    const QFontMetrics metrics(widget->font());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

double CGraphicsUtility::SnapValue(const double& value, const double& snap) const
{
    CASSERT(snap > 0);
    const double step = std::fabs(snap);
    if (step == 0.0)
        return value;
    return std::round(value / step) * step;
}

CItemViewProxyWidget::CItemViewProxyWidget(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QGraphicsProxyWidget(parent, flags)
{
}

CItemViewProxyWidget::~CItemViewProxyWidget()
{
    if (QWidget* embedded = widget())
    {
        setWidget(nullptr);
        delete embedded;
    }
}
