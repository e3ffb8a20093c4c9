#include "items/controller/ItemController.h"

#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QJsonValue>

CItemController::CItemController(QSharedPointer<CItemModel> model) : _Model(std::move(model)) {}

CItemController::~CItemController() = default;

CItemModel* CItemController::ItemModel() const
{
    if (_Model.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Model != NULL");
        return nullptr;
    }
    return _Model.data();
}

void CItemController::ManageSignalsToSlotsConnections()
{
    connect(CGlobalSettingsController::GetInstance(), &CGlobalSettingsController::ShowModeStatusChanged, this,
            &CItemController::ManageShowModeStatusChange, Qt::UniqueConnection);
}

void CItemController::InitializeItem()
{
    ManageSignalsToSlotsConnections();
    SetItemType(DefineItemType());
    SetSelectable(true);
    SetMovable(true);
    SetFocusable(true);
    SetIsEnabled(true);
    SetIsSelected(false);
    SetScaleFactor(0.75);
    SetIgnoreTransformation(true);
    SetSnapStep(QPointF(3.0, 4.0));
    _Geometry_Controller.Initialize();
}

bool CItemController::GetSelectable() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr && model->GetSelectable();
}

bool CItemController::GetMovable() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr && model->GetMovable();
}

bool CItemController::GetFocusable() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr && model->GetFocusable();
}

ITEM_TYPE CItemController::GetItemType() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr ? model->GetItemType() : ITEM_TYPE::UNDEF;
}

bool CItemController::GetIsSelected() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr && model->GetIsSelected();
}

bool CItemController::GetIsEnabled() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr && model->GetIsEnabled();
}

double CItemController::GetScaleFactor() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr ? model->GetScaleFactor() : 0.0;
}

bool CItemController::GetIgnoreTransformation() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr && model->GetIgnoreTransformation();
}

QPointF CItemController::GetSnapStep() const
{
    const CItemModel* model = ItemModel();
    return model != nullptr ? model->GetSnapStep() : QPointF();
}

void CItemController::SetSelectable(bool value)
{
    if (CItemModel* model = ItemModel())
    {
        model->SetSelectable(value);
        emit SelectableChanged();
    }
}

void CItemController::SetMovable(bool value)
{
    if (CItemModel* model = ItemModel())
    {
        model->SetMovable(value);
        emit MovableChanged();
    }
}

void CItemController::SetFocusable(bool value)
{
    if (CItemModel* model = ItemModel())
    {
        model->SetFocusable(value);
        emit FocusableChanged();
    }
}

void CItemController::SetIsSelected(bool value)
{
    if (CItemModel* model = ItemModel())
    {
        model->SetIsSelected(value);
        emit IsSelectedChanged();
    }
}

void CItemController::SetIsEnabled(bool value)
{
    if (CItemModel* model = ItemModel())
    {
        model->SetIsEnabled(value);
        emit IsEnabledChanged();
    }
}

void CItemController::SetScaleFactor(double value)
{
    if (CItemModel* model = ItemModel())
    {
        model->SetScaleFactor(value);
        emit ScaleFactorChanged();
    }
}

void CItemController::SetIgnoreTransformation(bool value)
{
    if (CItemModel* model = ItemModel())
    {
        model->SetIgnoreTransformation(value);
        emit IgnoreTransformationChanged();
    }
}

void CItemController::SetItemType(ITEM_TYPE item_type)
{
    if (item_type == ITEM_TYPE::UNDEF)
        CASSERT_REPORT(__FILE__, __LINE__, "item_type != ITEM_TYPE::UNDEF");
    if (CItemModel* model = ItemModel())
        model->SetItemType(item_type);
}

void CItemController::SetSnapStep(const QPointF& step)
{
    if (CItemModel* model = ItemModel())
        model->SetSnapStep(step);
}

int CItemController::GetSelectionStatus() const
{
    return GetIsSelected() ? 1 : 2;
}

void CItemController::SetFullScreenStatus(bool status)
{
    _Full_Screen_Status = status;
    emit FullScreenStatusChanged(status);
}

void CItemController::ActivateWidget()
{
    emit NotifyActivationRequest();
}

void CItemController::ManageShowModeStatusChange(bool status)
{
    SetMovable(!status);
}

void CItemController::ManageDoubleClickOnItem() {}

void CItemController::SetPosition(const QPointF& position)
{
    _Geometry_Controller.SetPosition(position);
}

void CItemController::ManageSceneZoomChanged(double zoom_factor,
                                             CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality)
{
    double scale = zoom_factor;
    if (modality == CGlobalSettingsModel::MODALITY_AUTOMATIC)
    {
        // The scene switches the views to extended at 6 and to intermediate at 2: the scale
        // steps with them so an item keeps about its size on screen.
        if (zoom_factor >= 6.0)
            scale = zoom_factor / 6.0;
        else if (zoom_factor >= 2.0)
            scale = zoom_factor * 0.5;
    }
    SetScaleFactor(scale);
}

void CItemController::SaveData(QJsonObject& json, bool full)
{
    if (!full)
        return;
    json.insert(X_POS_KEY, _Geometry_Controller.GetX());
    json.insert(Y_POS_KEY, _Geometry_Controller.GetY());
}

void CItemController::ReadData(QJsonObject& json)
{
    if (!json.contains(X_POS_KEY) || !json.contains(Y_POS_KEY))
        return;
    _Geometry_Controller.SetPosition(QPointF(json.value(X_POS_KEY).toDouble(0.0), json.value(Y_POS_KEY).toDouble(0.0)));
}

SYNOPTIC_ITEM_TYPE CItemController::DefineSynopticItemType()
{
    return SYNOPTIC_ITEM_TYPE::BASE_ITEM;
}
