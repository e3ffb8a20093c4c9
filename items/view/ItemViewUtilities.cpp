#include "items/view/ItemViewUtilities.h"

#include "common/res/src/PanelBaseView.h"
#include "common/utils/ApplicationAppearanceHelper.h"

CItemViewUtilities* CItemViewUtilities::GetInstance()
{
    static CItemViewUtilities instance;
    return &instance;
}

double CItemViewUtilities::GetFullScreenFraction(ADVANCED_DATA_VIEW_SIZE size)
{
    switch (size)
    {
    case ADVANCED_DATA_VIEW_SIZE_XS: return 0.2;
    case ADVANCED_DATA_VIEW_SIZE_S: return 0.4;
    case ADVANCED_DATA_VIEW_SIZE_M: return 0.55;
    case ADVANCED_DATA_VIEW_SIZE_L: return 0.75;
    case ADVANCED_DATA_VIEW_SIZE_XL: return 0.97;
    default: return 0.0;
    }
}

bool CItemViewUtilities::GetItemViewInterface(CItemViewInterface** view_interface, QWidget* view) const
{
    CASSERT_OR(view_interface != NULL)
    {
        return false;
    }
    *view_interface = nullptr;
    CASSERT_OR(view != NULL)
    {
        return false;
    }
    *view_interface = dynamic_cast<CItemViewInterface*>(view);
    return *view_interface != nullptr;
}

bool CItemViewUtilities::InitializeItemView(QWidget* view, CItemViewInterface** view_interface) const
{
    CItemViewInterface* found = nullptr;
    if (!GetItemViewInterface(&found, view))
        return false;
    found->Initialize();
    if (view_interface != nullptr)
        *view_interface = found;
    return true;
}

void CItemViewUtilities::SetWidgetAtFullScreenDimention(QWidget* parent, ADVANCED_DATA_VIEW_SIZE size) const
{
    CASSERT_OR(parent != NULL)
    {
        return;
    }
    if (size == ADVANCED_DATA_VIEW_SIZE_NONE)
        return;
    if (size < ADVANCED_DATA_VIEW_SIZE_NONE || size > ADVANCED_DATA_VIEW_SIZE_XL)
    {
        CASSERT_FALSE();
        return;
    }
    CASSERT_OR(_Main_Frame_View != NULL)
    {
        return;
    }
    const double fraction = GetFullScreenFraction(size);
    const int width = static_cast<int>(_Main_Frame_View->width() * fraction);
    const int height = static_cast<int>(_Main_Frame_View->height() * fraction);
    parent->setMinimumWidth(width);
    parent->setMaximumWidth(width);
    parent->setMinimumHeight(height);
    parent->setMaximumHeight(height);
}

void CItemViewUtilities::SetStandardFontToAllChilds(QWidget* target_parent, ADVANCED_DATA_VIEW_FONT_SIZE font_size,
                                                    bool skip_pop_up_titles, const QList<QWidget*>& excluded) const
{
    CASSERT_OR(target_parent != NULL)
    {
        return;
    }
    if (font_size != ADVANCED_DATA_VIEW_FONT_SIZE_MEDIUM)
        return;
    const double value =
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(QStringLiteral("var(font_medium)"));
    ApplyStandardFont(target_parent, skip_pop_up_titles, excluded, value);
}

void CItemViewUtilities::ApplyStandardFont(QWidget* target_parent, bool skip_pop_up_titles,
                                           const QList<QWidget*>& excluded, double font_size) const
{
    for (QObject* child : target_parent->children())
    {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || excluded.contains(widget))
            continue;
        if (skip_pop_up_titles && qobject_cast<CPopUpTitle*>(widget) != nullptr)
            continue;
        widget->setStyleSheet(widget->styleSheet() + QStringLiteral("font-size: %1px;").arg(font_size));
        ApplyStandardFont(widget, skip_pop_up_titles, excluded, font_size);
    }
}
