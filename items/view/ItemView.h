#pragma once

#include "common/res/src/GraphicsUtility.h"
#include "items/controller/ItemController.h"

#include <QBrush>
#include <QGraphicsWidget>
#include <QPen>
#include <QPointer>
#include <QScopedPointer>
#include <QSharedPointer>

class CItemViewInterface;

// An item on the scene: follows its controller's geometry, flags, scale and selection, snaps to
// the controller's grid while dragged, stays inside the scene and comes above every other item
// when selected or activated. It draws nothing itself: it shows its child view, a widget held by
// its proxy. Event-loop thread only.
class CItemView : public QGraphicsWidget
{
    Q_OBJECT

public:
    CItemView(QSharedPointer<CItemController> controller, QGraphicsItem* parent = nullptr);
    ~CItemView() override;

    ITEM_TYPE GetItemType() const;
    QSharedPointer<CItemController> GetController() const { return _Controller; }
    void SetEdgePen(const QPen& pen, ITEM_STYLE style);
    void SetFillingBrush(const QBrush& brush, ITEM_STYLE style);
    QPen GetEdgePen(ITEM_STYLE style) const;
    QBrush GetFillingBrush(ITEM_STYLE style) const;
    void ManageEdgePens();
    void ManageFillingBrushes();
    void ManageFeautureFlags();
    void ManageZOrder();
    QPointF GetPointSnapped(const QPointF& point) const;
    static double GetZOrderMaxValue() { return _ZOrder_Max_Value; }

    bool CreateChildView(QScopedPointer<QWidget>& child_view, CItemViewInterface** child_view_interface);
    void RemoveCurrentChildView(CItemViewInterface** child_view_interface);
    bool ChangeChildView(CItemViewInterface** child_view_interface);
    // The current child view's interface; null once the child widget is gone, whoever deleted it.
    CItemViewInterface* GetChildViewInterface() const;
    QWidget* GetChildView() const { return _Child_View; }
    // The proxy of the current child; null while there is none (a proxy goes with its widget).
    CItemViewProxyWidget* GetProxy() const { return _Proxy; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    virtual void Initialize();
    virtual void ManageBorderRadiusValue() {}
    virtual void CreateSpecificChildView(QScopedPointer<QWidget>&) {}
    virtual bool AddChildView(QScopedPointer<QWidget>& child_view);
    virtual bool ValidateChildViewChange() { return true; }
    virtual void ConnectSignalsToSlots();

public slots:
    void ManageEdgePen(ITEM_STYLE item_style);
    void ManageFillingBrush(ITEM_STYLE item_style);
    void ManageGeometry();
    void ManageIsSelected();
    void ManageSelectableFlag();
    void ManageMovableFlag();
    void ManageFocusableFlag();
    void ManageScaleFactorChanged();
    void ManageIgnoreTransformationFlag();
    void SizeItemView();
    void ManageNotifyActivationRequest();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void ConnectStyleControllerSignalsToSlots();
    void ConnectFrameControllerSignalsToSlots();
    void ConnectItemControllerSignalsToSlots();
    void Raise();
    QSharedPointer<CStyleController> FindStyleController(ITEM_STYLE item_style) const;
    void ForEachStyle(void (CItemView::*manage)(ITEM_STYLE));
    CItemViewProxyWidget* Proxy();

    static double _ZOrder_Max_Value;
    const double _ZOrder_Step = 1e-10;
    QSharedPointer<CItemController> _Controller;
    CItemViewInterface* _Child_View_Interface = nullptr;
    // The widget behind the interface: the interface is used only while the widget lives.
    QPointer<QWidget> _Child_View;
    // A proxy deletes itself when its widget is deleted elsewhere, so it is not held by value.
    QPointer<CItemViewProxyWidget> _Proxy;
    QBrush _Background_Filling_Brush;
    QPen _Background_Edge_Pen;
    QBrush _Selection_Filling_Brush;
    QPen _Selection_Edge_Pen;
};
