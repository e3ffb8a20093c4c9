#include "main/src/view/CustomControl/BaseControls.h"

#include "common/res/src/ItemViewActivation.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"

#include <QPainter>
#include <QStyleOption>

#include <exception>

CBaseButton::CBaseButton(QWidget* parent) : CCommonBaseButton(parent)
{
    try
    {
        _ShowMode_Manager.reset(new CWidgetShowModeManager(this));
        _ShowMode_Manager->Initialize();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

void CBaseButton::ExcludeFromShowModeManagement()
{
    CASSERT(_ShowMode_Manager != NULL);
    if (_ShowMode_Manager)
        _ShowMode_Manager->DisableManagement();
}

void CBaseButton::IncludeInShowModeManagement()
{
    CASSERT(_ShowMode_Manager != NULL);
    if (_ShowMode_Manager)
        _ShowMode_Manager->EnableManagement();
}

void CBaseButton::SetEnableStatusResponsabilityToParent(bool status)
{
    CASSERT(_ShowMode_Manager != NULL);
    if (_ShowMode_Manager)
        _ShowMode_Manager->SetTargetWidgetEnableStatusResponsabilityToParent(status);
}

bool CBaseButton::event(QEvent* event)
{
    CASSERT(event != NULL);
    if (event != nullptr && event->type() == QEvent::FocusIn)
        IActivatableItemView::ActivateHostOf(this);
    return QPushButton::event(event);
}

void CBaseButton::paintEvent(QPaintEvent* event)
{
    CCommonBaseButton::paintEvent(event);
    CASSERT(_ShowMode_Manager != NULL);
    if (_ShowMode_Manager)
        _ShowMode_Manager->ManageWidgetPaintEvent(event,
                                                  CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(
                                                      QStringLiteral("var(button_widget_border)")));
}

void CBaseButton::changeEvent(QEvent* event)
{
    CASSERT(event != NULL);
    QAbstractButton::changeEvent(event);
    if (_ShowMode_Manager && event != nullptr)
        _ShowMode_Manager->ManageWidgetChangeEvent(event);
}

void CBaseLed::paintEvent(QPaintEvent*)
{
    CCustomWidget::PaintStyleSheetLook(this);
}

CControlOperationStatus* CControlOperationStatus::GetInstance()
{
    static CControlOperationStatus instance;
    return &instance;
}

bool CControlOperationStatus::IsKivonControlOperationInProgress() const
{
    const IProvider* provider = _Provider.load();
    return provider != nullptr && provider->IsKivonControlOperationInProgress();
}

int CControlOperationStatus::GetSynopticItemsNumber() const
{
    const IProvider* provider = _Provider.load();
    return provider != nullptr ? provider->GetSynopticItemsNumber() : 0;
}

int CControlOperationStatus::GetSynopticItemsNumberByItemProduct(quint32 product) const
{
    const IProvider* provider = _Provider.load();
    return provider != nullptr ? provider->GetSynopticItemsNumberByItemProduct(product) : 0;
}

bool CControlOperationStatus::HasSynopticItemOfType(int item_type) const
{
    const IProvider* provider = _Provider.load();
    return provider != nullptr && provider->HasSynopticItemOfType(item_type);
}

bool CControlOperationStatus::HasLoudspeakerWithBlockType(int block_type) const
{
    const IProvider* provider = _Provider.load();
    return provider != nullptr && provider->HasLoudspeakerWithBlockType(block_type);
}

CBaseToolButton::CBaseToolButton(QWidget* parent) : CCommonBaseToolButton(parent)
{
    connect(CControlOperationStatus::GetInstance(), &CControlOperationStatus::RefreshEventTimeDataChanged, this,
            &CBaseToolButton::ManageRefreshEventTimeDataChanged, Qt::QueuedConnection);
    _Enable_Status = isEnabled();
    UpdateButton();
}

void CBaseToolButton::ManageRefreshEventTimeDataChanged(int)
{
    UpdateButton();
}

void CBaseToolButton::UpdateButton()
{
    if (_Auto_Update_Status && CControlOperationStatus::GetInstance()->IsKivonControlOperationInProgress())
        setEnabled(false);
    else
        setEnabled(_Enable_Status);
}

void CBaseToolButton::SetAutoUpdateStatus(bool status)
{
    _Auto_Update_Status = status;
    UpdateButton();
}

void CBaseToolButton::SetEnabled(bool status)
{
    _Enable_Status = status;
    UpdateButton();
}
