#include "main/src/model/GraphicSceneSynopticItemsModel.h"

#include "common/utils/DbgAssert.h"

namespace
{
bool IsView(int view)
{
    return view >= 0 && view < CGraphicSceneSynopticItemsModel::VIEW_SYNOPTICS_ITEM_MAX;
}
}

void CGraphicSceneSynopticItemsModel::SetViewInformation(ITEMS view, const SCENE_VIEW_INFORMATION& information)
{
    if (!IsView(view))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "view < VIEW_SYNOPTICS_ITEM_MAX");
        return;
    }
    _Views[view] = information;
}

CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION
CGraphicSceneSynopticItemsModel::GetViewInformation(ITEMS view) const
{
    if (!IsView(view))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "view < VIEW_SYNOPTICS_ITEM_MAX");
        return SCENE_VIEW_INFORMATION();
    }
    return _Views[view];
}

CGraphicSceneSynopticItemsModel::SCENE_VIEW_INFORMATION
CGraphicSceneSynopticItemsModel::GetCurrentViewInformation() const
{
    if (!IsView(_Current_View))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Current_View < VIEW_SYNOPTICS_ITEM_MAX");
        return SCENE_VIEW_INFORMATION();
    }
    return _Views[_Current_View];
}
