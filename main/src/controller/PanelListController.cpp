#include "main/src/controller/PanelListController.h"

#include <QPixmap>

const QString CPanelListController::_Item_Id_Property_Name = QStringLiteral("ITEM_ID");
const QString CPanelListController::_Item_Channel_Property_Name = QStringLiteral("ITEM_CHANNEL");

CPanelListController::CPanelListController(QObject* parent) : QObject(parent)
{
    _Model.SetVerticalHeaderShowStatus(false);
    _Model.SetHorizzontalHeaderShowStatus(false);
    _Model.SetGridStyle(Qt::NoPen);
    _Model.SetSelectionMode(CPanelListModel::SINGLE_SELECTION_MODE);
    _Model.SetSelectionBehavior(QAbstractItemView::SelectRows);
    _Model.SetDragAndDropManagement(false, false);
    _Model.SetDisableSelectionKeyStatus(false);
}

void CPanelListController::SetEnabledStatus(bool status)
{
    if (status == _Model.GetEnabledStatus())
        return;
    _Model.SetEnabledStatus(status);
    emit EnableStatusChanged(status);
}

void CPanelListController::EnableRowsDividerLine(bool enable)
{
    if (enable)
    {
        QPen pen(Qt::white);
        pen.setStyle(Qt::SolidLine);
        pen.setWidthF(0.5);
        _Model.SetDividerRowPen(pen);
        return;
    }
    _Model.SetDividerRowPen(QPen(Qt::NoPen));
}

QIcon CPanelListController::GetIconFromName(const QString& file)
{
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
    {
        for (const QIcon::State state : {QIcon::On, QIcon::Off})
            icon.addFile(file, QSize(), mode, state);
    }
    return icon;
}
