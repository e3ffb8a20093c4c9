#pragma once

#include "synoptic_items/view/ChildSynopticItemView.h"

namespace Ui
{
class CCompactSynopticItemView;
}

// The smallest card of a device item: one detail strip above a row of group ticks.
class CCompactSynopticItemView : public CChildSynopticItemView
{
    Q_OBJECT

public:
    CCompactSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    ~CCompactSynopticItemView() override;

    void ManageRefreshRealTimeData() override;
    void AddDynamicProperties() override;
    void UpdateDynamicProperties() override;
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS ValidateCurrentDetailVisualizationStatus() override;
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;
    CItemViewInterface* GetDetailViewInterface() const { return _Detail_View_Interface; }
    QWidget* GetDetailView() const;

public slots:
    void ManageDetailViewChange() override;

protected:
    void ManageSignalsToSlotsConnections() override;
    QLayout* GetGroupReferencesLayout() override;
    bool GetGroupReferencesManaged() override { return true; }

private:
    QSharedPointer<Ui::CCompactSynopticItemView> _Ui;
    CItemViewInterface* _Detail_View_Interface = nullptr;
};

// The compact cards a group's member list stacks: the style sheet rounds only the outer corners.
class CGroupFirstCompactSynopticItemView : public CCompactSynopticItemView
{
    Q_OBJECT

public:
    using CCompactSynopticItemView::CCompactSynopticItemView;
};

class CGroupCentralCompactSynopticItemView : public CCompactSynopticItemView
{
    Q_OBJECT

public:
    using CCompactSynopticItemView::CCompactSynopticItemView;
};

class CGroupLastCompactSynopticItemView : public CCompactSynopticItemView
{
    Q_OBJECT

public:
    using CCompactSynopticItemView::CCompactSynopticItemView;
};

class CGroupSingleCompactSynopticItemView : public CCompactSynopticItemView
{
    Q_OBJECT

public:
    using CCompactSynopticItemView::CCompactSynopticItemView;
};
