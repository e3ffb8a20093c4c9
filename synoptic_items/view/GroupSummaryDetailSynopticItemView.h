#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "main/src/controller/LogicalGroupagesDeviceController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

namespace Ui
{
class CGroupSummaryDetailSynopticItemView;
}

// The device's total gain and delay: its own plus what its speaker groups add.
class CGroupSummaryDetailSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CGroupSummaryDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    void Initialize() override;
    QString GetGainLabel() const;
    QString GetGainText() const;
    QString GetDelayLabel() const;
    QString GetDelayText() const;

public slots:
    void ManageGroupUpdateData(GROUPAGE_ITEM_TYPE groupage_type, GROUPAGE_ITEM_UID groupage_uid,
                               OBJECT_TYPE_ID object_id);
    void ManageItemUpdateData(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);

private:
    void ManageSignalsToSlotsConnections();
    void ManageValueSetting();
    void PrintValues(double total_gain, double total_delay);

    const QString _Compact_Gain_Text = QStringLiteral("GAIN: ");
    const QString _Compact_Delay_Text = QStringLiteral("DLY: ");
    const QString _Intermediate_Gain_Text = QStringLiteral("TOT GAIN : ");
    const QString _Intermediate_Delay_Text = QStringLiteral("TOT DELAY : ");
    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;
    QSharedPointer<Ui::CGroupSummaryDetailSynopticItemView> _Ui;
};
