#include "main/src/view/CollapsableWidgetPanelListBox.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/PanelListController.h"
#include "main/src/view/PanelListView.h"

CCollapsableWidgetPanelListBox::CCollapsableWidgetPanelListBox(CPanelListView* list,
                                                               QSharedPointer<CPanelListController> controller)
    : CCollapsableWidgetBoxInterface(list), _Controller(controller)
{
}

CPanelListView* CCollapsableWidgetPanelListBox::GetPanelList() const
{
    return qobject_cast<CPanelListView*>(GetWidget());
}

int CCollapsableWidgetPanelListBox::GetWidgetEstimedHeight()
{
    if (GetCustomWidgetEstimedHeight() != -1)
        return GetCustomWidgetEstimedHeight();
    CPanelListView* list = GetPanelList();
    CASSERT(list != NULL);
    return list != nullptr ? list->GetEstimedHeight() : 0;
}
