#pragma once

#include "interface/CollapsableWidgetBoxInterface.h"

#include <QSharedPointer>

class CPanelListController;
class CPanelListView;

// The content box of a collapsable widget that shows a list panel; it is as tall as the list.
class CCollapsableWidgetPanelListBox : public CCollapsableWidgetBoxInterface
{
public:
    CCollapsableWidgetPanelListBox(CPanelListView* list, QSharedPointer<CPanelListController> controller);

    CPanelListView* GetPanelList() const;
    QSharedPointer<CPanelListController> GetController() const { return _Controller; }
    int GetWidgetEstimedHeight() override;

private:
    QSharedPointer<CPanelListController> _Controller;
};
