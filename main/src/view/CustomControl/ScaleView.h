#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSharedPointer>
#include <QTextOption>
#include <QWidget>

class CScaleController;
class QPainter;

// The value labels printed beside a meter bar or a slider. The two end labels always show;
// labels between them that would overlap an end label are dropped (vertical) or nudged inward
// (horizontal). Lays its labels out at every resize and logic size change. Event-loop thread only.
class CScaleElementView : public QWidget
{
    Q_OBJECT

public:
    struct SCALE_LABEL
    {
        QString _Text;
        QRectF _Rect;
        QTextOption _Option;
    };

    explicit CScaleElementView(QWidget* parent = nullptr);

    void Initialize(QSharedPointer<CScaleController> controller);
    void PrepareScale();
    // The part of the widget that the value range spans. A logic width or height that does not
    // fit in the widget gives the whole widget.
    QRectF GetScaleRect() const;
    void DrawScale(QPainter* painter);
    void SetCustomFont(const QFont& font) { _Custom_Font = font; }
    const QFont& GetCustomFont() const { return _Custom_Font; }
    const QList<SCALE_LABEL>& GetLabels() const { return _Labels; }

public slots:
    void ManageLogicWidthChanged();
    void ManageLogicHeightChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrepareVerticalScale(const QRectF& scale_rect, double min, double max, double span);
    void PrepareHorizontalScale(const QRectF& scale_rect, double min, double max, double span);
    QString LabelText(double value, const QString& text) const;

    QList<SCALE_LABEL> _Labels;
    QSharedPointer<CScaleController> _Scale_Controller;
    QFont _Custom_Font;
};
