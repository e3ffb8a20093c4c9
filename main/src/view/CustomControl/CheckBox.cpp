#include "main/src/view/CustomControl/CheckBox.h"

#include "common/utils/DbgAssert.h"
#include "main/src/view/CustomControl/WidgetShowModeManager.h"

#include <exception>

CCheckBox::CCheckBox(QWidget* parent) : CCommonCheckBox(parent)
{
    try
    {
        _ShowMode_Manager.reset(new CWidgetShowModeManager(this));
        CASSERT(_ShowMode_Manager != NULL);
        _ShowMode_Manager->Initialize();
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

void CCheckBox::ExcludeFromShowModeManagement()
{
    if (_ShowMode_Manager)
        _ShowMode_Manager->DisableManagement();
}

void CCheckBox::SetEnableStatusResponsabilityToParent(bool status)
{
    if (_ShowMode_Manager)
        _ShowMode_Manager->SetTargetWidgetEnableStatusResponsabilityToParent(status);
}

void CCheckBox::changeEvent(QEvent* event)
{
    CCommonCheckBox::changeEvent(event);
    if (_ShowMode_Manager && event != nullptr)
        _ShowMode_Manager->ManageWidgetChangeEvent(event);
}

// A release outside the indicator does not toggle a plain check box; this one toggles wherever
// it is released, and never twice.
void CCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool before = isChecked();
    CCommonCheckBox::mouseReleaseEvent(event);
    if (isChecked() == before)
        setChecked(!before);
}
