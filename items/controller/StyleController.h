#pragma once

#include "items/model/StyleModel.h"

#include <QObject>
#include <QSharedPointer>

// One style of an item: its edge and filling, announced to the views on every change.
class CStyleController : public QObject
{
    Q_OBJECT

public:
    CStyleController(QSharedPointer<CStyleModel> model, ITEM_STYLE style, double edge_width, const QColor& edge_color,
                     const QColor& filling_color);
    explicit CStyleController(QSharedPointer<CStyleModel> model);

    // Re-apply the model's values, replacing those given.
    void Initialize();
    void Initialize(ITEM_STYLE style);
    void Initialize(ITEM_STYLE style, double edge_width);
    void Initialize(ITEM_STYLE style, double edge_width, const QColor& edge_color);
    void Initialize(ITEM_STYLE style, double edge_width, const QColor& edge_color, const QColor& filling_color);

    QColor GetEdgeColor() const;
    QColor GetFillingColor() const;
    double GetEdgeWidth() const;
    ITEM_STYLE GetStyle() const;

    void SetEdgeColor(const QColor& color);
    void SetEdgeWidth(double width);
    void SetFillingColor(const QColor& color);
    void SetStyle(ITEM_STYLE style);

signals:
    void EdgeColorChanged(ITEM_STYLE style);
    void EdgeWidthChanged(ITEM_STYLE style);
    void FillingColorChanged(ITEM_STYLE style);

private:
    bool HasModel() const;

    QSharedPointer<CStyleModel> _Model;
};
