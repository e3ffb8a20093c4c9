#pragma once

#include "items/view/ItemView.h"
#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "synoptic_items/controller/SynopticItemController.h"

// The scene view of one device item: hosts the compact, intermediate or extended child of the
// item's visualisation status and rebuilds it on every status signal.
class CSynopticItemView : public CItemView, public CSceneItemViewInterface
{
    Q_OBJECT

public:
    CSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QGraphicsItem* parent);
    ~CSynopticItemView() override;

    void Initialize() override;
    SYNOPTIC_ITEM_UID GetUID() const override;
    ITEM_TYPE GetItemType() const override { return ITEM_TYPE::SYNOPTIC; }
    GROUPAGE_ITEM_TYPE GetGroupageType() const override { return GROUPAGE_UNDEF; }
    GROUPAGE_ITEM_UID GetGroupageUid() const override { return UNDEFINED_GROUPAGE_ITEM_UID; }
    const QSharedPointer<CSynopticItemController>& GetController() const { return _Controller; }
    // The coupled status of the item changed: the child is rebuilt.
    void RefreshVisualization() { ChangeChildView(nullptr); }

public slots:
    void ManageVisualizationStatusChange();

protected:
    void ManageBorderRadiusValue() override;
    void CreateSpecificChildView(QScopedPointer<QWidget>& child_view) override;
    void ConnectSignalsToSlots() override;
    virtual bool CreateCompactChildSynopticItemView(QScopedPointer<QWidget>& child_view,
                                                    QSharedPointer<CSynopticItemController> controller);
    virtual bool CreateIntermediateChildSynopticItemView(QScopedPointer<QWidget>& child_view,
                                                         QSharedPointer<CSynopticItemController> controller);
    virtual bool CreateExtendedChildSynopticItemView(QScopedPointer<QWidget>& child_view,
                                                     QSharedPointer<CSynopticItemController> controller);

    QSharedPointer<CSynopticItemController> _Controller;

private:
    bool _Extended_Reported = false;
};
