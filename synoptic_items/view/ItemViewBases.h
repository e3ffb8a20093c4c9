#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "device_data_object/model/DataObjectTypes.h"
#include "items/controller/ItemController.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsWidget>
#include <QLayout>
#include <QScopedPointer>
#include <QSharedPointer>

#include <exception>

// What every item view and detail strip answers; the containers forward refreshes through it.
class CItemViewInterface
{
public:
    virtual ~CItemViewInterface() = default;
    virtual void Initialize() {}
    virtual void ManageRefreshRealTimeData() {}
    virtual void ManageRefreshEventTimeData() {}
    virtual void ManageDataUpdating(OBJECT_TYPE_ID /*object_id*/, int /*block_id*/) {}
    virtual void AddDynamicProperties() {}
    virtual void UpdateDynamicProperties() {}
    // True when the view used the pinch itself.
    virtual bool ManagePinchGesture(double /*scale_factor*/) { return false; }
};

// The scene item that embeds the child widget of an item view.
class CItemViewProxyWidget : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit CItemViewProxyWidget(QGraphicsItem* parent) : QGraphicsProxyWidget(parent) {}
};

// Creation of views and strips: the view class is built with the item controller and no parent;
// a construction that throws is reported and leaves the pointer as it was.
class CItemViewUtilities
{
public:
    static CItemViewUtilities& GetInstance();

    template <class VIEW, class POINTED, class CONTROLLER>
    bool CreateSpecificItemView(QScopedPointer<POINTED>& view, const QSharedPointer<CONTROLLER>& controller)
    {
        if (controller.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "controller != NULL");
            return false;
        }
        try
        {
            view.reset(new VIEW(controller, nullptr));
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
        return !view.isNull();
    }

    // Creates the view and initialises it through its interface.
    template <class VIEW, class POINTED, class CONTROLLER>
    bool CreateAndInitializeView(QScopedPointer<POINTED>& view, const QSharedPointer<CONTROLLER>& controller)
    {
        if (!CreateSpecificItemView<VIEW>(view, controller))
            return false;
        CItemViewInterface* view_interface = nullptr;
        if (!GetItemViewInterface(&view_interface, view.data()))
            return false;
        view_interface->Initialize();
        return true;
    }

    bool GetItemViewInterface(CItemViewInterface** view_interface, QWidget* view);

private:
    CItemViewUtilities() = default;
};

// Base of the scene views of items: a graphics widget whose proxy hosts the child widget (the
// compact, intermediate or extended view) and whose frame follows the item's geometry.
class CItemView : public QGraphicsWidget
{
    Q_OBJECT

public:
    CItemView(const QSharedPointer<CItemController>& controller, QGraphicsItem* parent);
    ~CItemView() override;

    virtual void Initialize();
    // Deletes the current child, then creates, initialises and hosts the new one.
    void ChangeChildView(CItemViewInterface** child_interface);
    QWidget* GetChildWidget() const { return _Proxy->widget(); }

public slots:
    void SizeItemView();

protected:
    virtual void ConnectSignalsToSlots();
    virtual void ManageBorderRadiusValue() {}
    virtual bool CreateSpecificChildView(QScopedPointer<QWidget>& /*child_view*/) { return false; }
    virtual bool AddChildView(QScopedPointer<QWidget>& child_view);
    virtual bool ValidateChildViewChange() { return true; }

    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    QSharedPointer<CItemController> _Item_Controller;
    CItemViewProxyWidget* _Proxy;
    CItemViewInterface* _Child_Interface = nullptr;

private slots:
    void ManageFlagsChange();
    void ManageSelectionChange();
    void ManageScaleFactorChange();
};

// Base of the child widgets of item views and of their strips' containers.
class CChildItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CChildItemView(const QSharedPointer<CItemController>& controller, QWidget* parent);

    void Initialize() override;
    void ManageRefreshRealTimeData() override { UpdateDynamicProperties(); }
    void ManageRefreshEventTimeData() override { UpdateDynamicProperties(); }
    QSharedPointer<CItemController> GetItemController() const { return _Item_Controller; }

    // Empties the layout, builds the strip of the status, initialises it and adds it.
    bool ChangeDetailView(QLayout* layout, CItemViewInterface** detail_interface, int status);
    bool AddDetailView(QScopedPointer<QWidget>& detail_view, QLayout* layout);
    bool CreateDetailView(int status, QScopedPointer<QWidget>& detail_view, CItemViewInterface** detail_interface);

signals:
    void GeometryChanged();

public slots:
    virtual void ManageIsSelectedChange() { UpdateDynamicProperties(); }
    virtual void ManageDetailViewChange() {}
    virtual void ManageFullScreenOperation() = 0;

protected:
    virtual void ManageSignalsToSlotsConnections();
    virtual bool CreateSpecificDetailView(QScopedPointer<QWidget>& /*detail_view*/, int /*status*/) { return false; }
    void resizeEvent(QResizeEvent* event) override;

    QSharedPointer<CItemController> _Item_Controller;
    bool _Top_Most_Full_Screen = false;
};
