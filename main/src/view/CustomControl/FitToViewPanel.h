#pragma once

#include "common/res/src/WidgetBases.h"
#include "items/model/ItemModel.h"
#include "synoptic_items/model/SynopticItemDefinitions.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRect>
#include <QScopedPointer>
#include <QSharedPointer>

#include <functional>
#include <map>

class CCommDeviceSynopticItemController;

namespace Ui
{
class CFitToViewPanel;
}

// Which enlarged view a communicating-device kind gets in the fit-to-view panel. Each item-view
// family registers its kinds; a kind without a row shows nothing.
class CFitToViewKindTable
{
public:
    // Creates and initialises the enlarged view of the device, marked as the top-most full-screen
    // view; null when it cannot.
    using Creator = std::function<QWidget*(const QSharedPointer<CCommDeviceSynopticItemController>& device)>;

    static CFitToViewKindTable* GetInstance();
    void Register(COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind, Creator creator);
    void Unregister(COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind);
    // Null when the kind has no row.
    const Creator* Find(COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind) const;
    int GetRowCount() const { return static_cast<int>(_Rows.size()); }

private:
    std::map<int, Creator> _Rows;
};

// One device item enlarged over the whole main window: a fresh view of the item, scaled between
// 1x and 2x to fill the panel and centred on a transparent scene. Asking the enlarged view for full
// screen again goes back to the main view controller, which closes the panel. Event-loop thread
// only.
class CFitToViewPanel : public CCustomWidget
{
    Q_OBJECT

public:
    explicit CFitToViewPanel(QWidget* parent = nullptr);
    ~CFitToViewPanel() override;

    // False, with the panel left empty, when no view was created.
    bool Initialize(int item_uid, ITEM_TYPE item_type);
    bool CreateSpecificExtendedChildSynopticItemView(int item_uid, QScopedPointer<QWidget>& view);
    double ManageTotalZoomFactor(QScopedPointer<QWidget>& view);
    double ManageTotalZoomFactor(QRect rect);
    void ClosePanel();

    double GetZoomFactor() const { return _Zoom_Factor; }
    QGraphicsView* GetGraphicsView() { return &_Graphics_View; }
    QGraphicsScene* GetGraphicsScene() { return &_Graphics_Scene; }
    // The zoom that fits an item of that size (plus its margin) into a panel of that size.
    static double FitZoomFactor(const QSize& panel, const QSize& item);

private:
    void PlaceViewInScene(QScopedPointer<QWidget>& extended_view);
    double ApplyZoom(const QSize& item_geometry);

    QSharedPointer<Ui::CFitToViewPanel> _Ui;
    QGraphicsView _Graphics_View;
    QGraphicsScene _Graphics_Scene;
    double _Zoom_Factor = 1.0;
};
