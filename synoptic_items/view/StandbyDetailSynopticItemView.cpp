#include "synoptic_items/view/StandbyDetailSynopticItemView.h"

#include "common/utils/WidgetUtility.h"
#include "synoptic_items/view/SynopticItemForms.h"

CStandbyDetailSynopticItemView::CStandbyDetailSynopticItemView(
    const QSharedPointer<CSynopticItemController>& controller, QWidget* parent)
    : CCustomWidget(parent), _Comm_Controller(controller.dynamicCast<CCommDeviceSynopticItemController>())
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CDetailSynopticItemView>(this);
    ManageProgrammaticallyViewCreation();
}

void CStandbyDetailSynopticItemView::ManageProgrammaticallyViewCreation()
{
    if (_Ui.isNull() || _Label_Standby != nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, _Ui.isNull() ? "_Ui != nullptr" : "_Label_Standby == nullptr");
        return;
    }
    _Ui->_Grid_Layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    _Label_Standby = new CStaticLabel(this);
    _Label_Standby->setTextFormat(Qt::PlainText);
    _Label_Standby->setContentsMargins(2, 2, 2, 2);
    const QString name = _Comm_Controller.isNull() ? QString() : _Comm_Controller->GetCustomName();
    _Label_Standby->setText(QStringLiteral("%1\nstand-by").arg(name));
    _Label_Standby->setAlignment(Qt::AlignHCenter);
    _Ui->_Grid_Layout->addWidget(_Label_Standby, 1, 0);
    _Ui->_Grid_Layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
}

void CStandbyDetailSynopticItemView::Initialize()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            [this](OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id) { ManageDataUpdating(object_id, block_id); });
}
