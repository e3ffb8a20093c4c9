#pragma once

// The plain state every scene item shares: its kind, its interaction flags, its scale and the
// grid its position snaps to. Written only through the item controller, which signals changes.

#include <QPointF>

#include <cstdint>

enum class ITEM_TYPE : int32_t
{
    UNDEF = 0,
    SYNOPTIC = 1, // every device item
    GROUPAGE = 2  // the group item
};

enum class ITEM_STYLE : int32_t
{
    UNDEF = 0,
    BACKGROUND = 1, // edge and filling of the item's background
    SELECTION = 2   // filling laid over the item while it is selected
};

class CItemModel
{
public:
    virtual ~CItemModel() = default;

    ITEM_TYPE GetItemType() const { return _Item_Type; }
    void SetItemType(ITEM_TYPE item_type) { _Item_Type = item_type; }
    bool GetSelectable() const { return _Selectable; }
    void SetSelectable(bool value) { _Selectable = value; }
    bool GetMovable() const { return _Movable; }
    void SetMovable(bool value) { _Movable = value; }
    bool GetFocusable() const { return _Focusable; }
    void SetFocusable(bool value) { _Focusable = value; }
    bool GetIsSelected() const { return _Is_Selected; }
    void SetIsSelected(bool value) { _Is_Selected = value; }
    bool GetIsEnabled() const { return _Is_Enabled; }
    void SetIsEnabled(bool value) { _Is_Enabled = value; }
    double GetScaleFactor() const { return _Scale_Factor; }
    void SetScaleFactor(double value) { _Scale_Factor = value; }
    bool GetIgnoreTransformation() const { return _Ignore_Transformation; }
    void SetIgnoreTransformation(bool value) { _Ignore_Transformation = value; }
    QPointF GetSnapStep() const { return _Snap_Step; }
    void SetSnapStep(const QPointF& value) { _Snap_Step = value; }

private:
    ITEM_TYPE _Item_Type = ITEM_TYPE::UNDEF;
    bool _Selectable = false;
    bool _Movable = false;
    bool _Focusable = false;
    bool _Is_Selected = false;
    bool _Is_Enabled = false;
    double _Scale_Factor = 0.0;
    bool _Ignore_Transformation = false;
    QPointF _Snap_Step{0.0, 0.0};
};
