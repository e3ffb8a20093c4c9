#pragma once

#include <QTransform>

#include <array>

// The remembered scroll position and transform of each of the scene's views, held by the scene's
// graphics controller.
class CGraphicSceneSynopticItemsModel
{
public:
    enum ITEMS
    {
        VIEW_SYNOPTICS_ITEM_0 = 0,
        VIEW_SYNOPTICS_ITEM_1 = 1,
        VIEW_SYNOPTICS_ITEM_2 = 2,
        VIEW_SYNOPTICS_ITEM_3 = 3,
        VIEW_SYNOPTICS_ITEM_MAX = 4
    };

    struct SCENE_VIEW_INFORMATION
    {
        int _Horizontal_Position = 0;
        int _Vertical_Position = 0;
        QTransform _Transform;
    };

    void SetCurrentView(ITEMS view) { _Current_View = view; }
    ITEMS GetCurrentView() const { return _Current_View; }
    void SetViewInformation(ITEMS view, const SCENE_VIEW_INFORMATION& information);
    SCENE_VIEW_INFORMATION GetViewInformation(ITEMS view) const;
    SCENE_VIEW_INFORMATION GetCurrentViewInformation() const;

private:
    std::array<SCENE_VIEW_INFORMATION, VIEW_SYNOPTICS_ITEM_MAX> _Views;
    ITEMS _Current_View = VIEW_SYNOPTICS_ITEM_MAX;
};
