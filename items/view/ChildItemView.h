#pragma once

#include "common/res/src/ItemViewActivation.h"
#include "common/res/src/WidgetBases.h"
#include "items/controller/ItemController.h"
#include "items/view/ItemViewInterface.h"

#include <QPoint>
#include <QScopedPointer>
#include <QSharedPointer>

class QLayout;

// The widget an item shows on the scene, and the base of its nested detail views. A control
// inside it that gains the focus brings the item forward (ActivateWidget). In the full-screen
// panel, Escape or a click outside the top-most view leaves full screen. Event-loop thread only.
class CChildItemView : public CCustomWidget, public CItemViewInterface, public IActivatableItemView
{
    Q_OBJECT

public:
    CChildItemView(QSharedPointer<CItemController> controller, QWidget* parent = nullptr);

    QSharedPointer<CItemController> GetItemController() const { return _Item_Controller; }
    void ActivateWidget() override;
    bool IsTopMostFullScreenStatus() const { return _Top_Most_Full_Screen; }
    void SetTopMostFullScreenStatus(bool status) { _Top_Most_Full_Screen = status; }
    bool IsPointOutsideMe(const QPoint& point) const;
    double ScaleValueWithCurrentZoom(double value, bool vertical) const;

    bool CreateDetailView(int detail_kind, QScopedPointer<QWidget>& detail_view,
                          CItemViewInterface** detail_view_interface);
    bool ChangeDetailView(QLayout* layout, int detail_kind);
    bool ChangeDetailView(QLayout* layout, CItemViewInterface** detail_view_interface, int detail_kind);
    bool AddDetailView(QScopedPointer<QWidget>& detail_view, QLayout* layout);
    void RemoveCurrentDetailView(QLayout* layout, CItemViewInterface** detail_view_interface);

    virtual void ManageFullScreenOperation() = 0;
    virtual void ManageSignalsToSlotsConnections();
    virtual void CreateSpecificDetailView(QScopedPointer<QWidget>&, int) {}
    void Initialize() override;
    void ManageRefreshRealTimeData() override;
    void ManageRefreshEventTimeData() override;

signals:
    void GeometryChanged();

public slots:
    virtual void ManageDetailViewChange() {}
    void ManageIsSelectedChange();
    void CloseFullScreenOperation(QPoint point);
    void CloseFullScreenOperation(int key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSharedPointer<CItemController> _Item_Controller;
    bool _Top_Most_Full_Screen = false;
};
