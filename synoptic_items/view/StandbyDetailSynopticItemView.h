#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

namespace Ui
{
class CDetailSynopticItemView;
}

// In place of any strip while the device is in standby: its name and "stand-by", centred. The
// name is the one the device had when the strip was built.
class CStandbyDetailSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CStandbyDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    void Initialize() override;
    QString GetText() const { return _Label_Standby == nullptr ? QString() : _Label_Standby->text(); }

public slots:
    void ManageDataUpdating(OBJECT_TYPE_ID /*object_id*/, int /*block_id*/) override {}

private:
    void ManageProgrammaticallyViewCreation();

    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;
    QSharedPointer<Ui::CDetailSynopticItemView> _Ui;
    CStaticLabel* _Label_Standby = nullptr;
};
