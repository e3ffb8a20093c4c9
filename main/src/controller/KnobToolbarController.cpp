#include "main/src/controller/KnobToolbarController.h"

#include "common/res/src/CommonMainKnob.h"
#include "common/utils/DbgAssert.h"
#include "main/src/view/KnobToolbarViews.h"

#include <exception>

CKnobToolbarController::~CKnobToolbarController()
{
    delete _Current_Toolbar.data();
}

void CKnobToolbarController::Initialize(QWidget* parent_widget, const CCommonMainKnobController* knob)
{
    CASSERT(parent_widget != NULL);
    _Parent_Widget = parent_widget;
    _Knob = knob;
    _Model.SetAnimationDuration(ANIMATION_DURATION_MS);
    _Model.SetToolbarPanelYSpacer(TOOLBAR_PANEL_Y_SPACER);
}

CToolbarBaseView* CKnobToolbarController::GetCurrentToolbar() const
{
    return _Current_Toolbar.data();
}

void CKnobToolbarController::OpenToolbar(KNOB_TOOLBAR_TYPE type)
{
    CASSERT_OR(_Current_Toolbar == NULL)
    {
        return;
    }
    switch (type)
    {
    case ITEM_TOOLBAR: OpenToolbarItem(); break;
    case GROUP_TOOLBAR: OpenToolbarGroup(); break;
    case ZONE_TOOLBAR:
    case MAP_TOOLBAR: break;
    default: CASSERT_FALSE(); break;
    }
}

void CKnobToolbarController::OpenToolbarItem()
{
    CASSERT_OR(_Parent_Widget != NULL)
    {
        return;
    }
    try
    {
        auto* toolbar = new CKnobToolbarItemView(_Parent_Widget, this);
        toolbar->Initialize();
        ShowToolbar(toolbar);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CKnobToolbarController::OpenToolbarGroup()
{
    CASSERT_OR(_Parent_Widget != NULL)
    {
        return;
    }
    try
    {
        auto* toolbar = new CKnobToolbarGroupView(_Parent_Widget, this);
        toolbar->Initialize();
        ShowToolbar(toolbar);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CKnobToolbarController::ShowToolbar(CKnobToolbarBaseView* toolbar)
{
    CASSERT_OR(toolbar != NULL)
    {
        return;
    }
    const QRect knob = _Knob != nullptr ? _Knob->GetGeometry() : QRect();
    const int width = toolbar->width();
    const int height = toolbar->height();
    const int spacer = _Model.GetToolbarPanelYSpacer();
    const int left = (knob.left() + knob.right()) / 2 - width / 2;
    const int top = knob.top();
    // A strip of zero height on the knob's top edge, sliding up to end centred over the knob.
    toolbar->SetStartRect(QRect(QPoint(left, top), QPoint(left + width - 1, top - 1)));
    toolbar->SetEndRect(QRect(QPoint(left, top - spacer - height), QPoint(left + width - 1, top - spacer - 1)));
    QWidget* frame = _Parent_Widget != nullptr ? _Parent_Widget->window() : nullptr;
    toolbar->ShowToolbar(frame != nullptr ? QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()) : QRect());
    _Current_Toolbar = toolbar;
    _Closure_Running = false;
}

void CKnobToolbarController::CloseToolbar(bool animated)
{
    if (_Current_Toolbar.isNull())
        return;
    _Closure_Running = true;
    _Current_Toolbar->CloseToolbar(animated);
}

void CKnobToolbarController::ManageClosureToolbar()
{
    // The end of the opening slide reaches here too.
    if (!_Closure_Running)
        return;
    CASSERT_OR(_Current_Toolbar != NULL)
    {
        _Closure_Running = false;
        return;
    }
    _Current_Toolbar->deleteLater();
    _Current_Toolbar.clear();
    _Closure_Running = false;
}
