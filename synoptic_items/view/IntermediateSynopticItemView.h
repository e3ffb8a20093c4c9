#pragma once

#include "synoptic_items/view/ChildSynopticItemView.h"

namespace Ui
{
class CIntermediateSynopticItemView;
}

// The middle-sized card of a loudspeaker: routing id and name, the detail strip, a fixed row of
// buttons and the group ticks.
class CIntermediateSynopticItemView : public CChildSynopticItemView
{
    Q_OBJECT

public:
    CIntermediateSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    ~CIntermediateSynopticItemView() override;

    void Initialize() override;
    void ManageRefreshRealTimeData() override;
    void AddDynamicProperties() override;
    void UpdateDynamicProperties() override;
    void SetName(const QString& name);
    QString GetName() const;
    QString GetShownName() const;
    CItemViewInterface* GetDetailViewInterface() const { return _Detail_View_Interface; }
    CItemViewInterface* GetButtonsViewInterface() const { return _Buttons_View_Interface; }

public slots:
    void ManageDetailViewChange() override;
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;

protected:
    QLayout* GetGroupReferencesLayout() override;
    bool GetGroupReferencesManaged() override { return true; }

private:
    void ManageFixedButtonsViewCreation();
    void ManageRoutingIdIViewCreation();

    QSharedPointer<Ui::CIntermediateSynopticItemView> _Ui;
    CItemViewInterface* _Detail_View_Interface = nullptr;
    QSharedPointer<CCommDeviceSynopticItemController> _Audio_Controller;
    CItemViewInterface* _Buttons_View_Interface = nullptr;
};
