#include "main/src/model/PanelListModel.h"

#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"

#include <exception>

void CPanelListItemInfo::Clear()
{
    _Icon_Name.clear();
    _Text.clear();
    _Cell_Widget = nullptr;
    _Item_Row = -1;
    _Item_Col = -1;
    _Item_Id = QVariant();
    _Item_Channel = QVariant();
    _Selected = false;
    _Enabled = true;
    _Upper_Case = false;
    _Text_Brush =
        QBrush(CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(font_general)")),
               Qt::SolidPattern);
    _Text_Alignment = 0;
    _Background_Color = Qt::transparent;
    _Row_Height = -1;
}

void CPanelListModel::AddItem(const CPanelListItemInfo& item_info)
{
    CASSERT(item_info._Item_Row >= 0);
    CASSERT(item_info._Item_Col >= 0);
    _Max_Col_Index = qMax(_Max_Col_Index, item_info._Item_Col);
    _Max_Row_Index = qMax(_Max_Row_Index, item_info._Item_Row);
    _Item_List.append(item_info);
}

void CPanelListModel::ClearItems()
{
    _Item_List.clear();
    _Max_Row_Index = -1;
    _Max_Col_Index = -1;
}

CPanelListItemInfo CPanelListModel::GetItem(int index) const
{
    if (index < 0 || index >= _Item_List.count())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "index < _Item_List.count()");
        return CPanelListItemInfo();
    }
    return _Item_List.at(index);
}

void CPanelListModel::GetItemsIndexByRow(int row, QList<int>& indices) const
{
    indices.clear();
    for (int index = _Item_List.count() - 1; index >= 0; --index)
    {
        if (_Item_List.at(index)._Item_Row == row)
            indices.append(index);
        else if (!indices.isEmpty())
            break;
    }
}

int CPanelListModel::GetColumnWidth(int index) const
{
    if (index < 0 || index >= _Column_Width.count())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "index < _Column_Width.count()");
        return 0;
    }
    return _Column_Width.at(index);
}

void CPanelListModel::SetAnimation(const QRect& start, const QRect& end, int duration)
{
    _Animation_Start = start;
    _Animation_End = end;
    _Animation_Duration = duration;
}

void CPanelListModel::GetAnimationRect(QRect& start, QRect& end) const
{
    start = _Animation_Start;
    end = _Animation_End;
}

void CPanelListModel::SetDragAndDropManagement(bool enable, bool only_over_highlight)
{
    _Drag_And_Drop = enable;
    _Drop_Only_Over_Highlight = only_over_highlight;
}

void CPanelListModel::SetDragAndDropAcceptedValue(const QList<int>& values)
{
    try
    {
        _Accepted_Dropping_Type.reset(new QList<int>(values));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
    CASSERT(_Accepted_Dropping_Type != NULL);
}

bool CPanelListModel::CheckDragAndDropValue(int value) const
{
    if (_Accepted_Dropping_Type.isNull())
        return true;
    return _Accepted_Dropping_Type->contains(value);
}
