#include "common/utils/WidgetUtility.h"

#include <QLayout>
#include <QLayoutItem>
#include <QStyle>
#include <QWidget>

CWidgetUtility* CWidgetUtility::GetInstance()
{
    static CWidgetUtility instance;
    return &instance;
}

bool CWidgetUtility::AddSpecificDynamicProperty(QWidget* view, const char* name, const QVariant& value)
{
    CASSERT_OR(view != NULL)
        return false;
    CASSERT_OR(name != NULL)
        return false;
    return view->setProperty(name, value);
}

void CWidgetUtility::RemoveSpecificDynamicProperty(QWidget* view, const char* name)
{
    CASSERT_OR(view != NULL)
        return;
    CASSERT_OR(name != NULL)
        return;
    view->setProperty(name, QVariant());
}

bool CWidgetUtility::UpdateSpecificDynamicProperty(QWidget* view, const char* name, const QVariant& value,
                                                   bool repolish)
{
    CASSERT_OR(view != NULL)
        return false;
    CASSERT_OR(name != NULL)
        return false;
    if (view->property(name) == value)
        return false;
    view->setProperty(name, value);
    if (repolish)
    {
        QStyle* style = view->style();
        style->unpolish(view);
        style->polish(view);
    }
    return true;
}

void CWidgetUtility::ClearLayout(QLayout* layout)
{
    CASSERT_OR(layout != NULL)
        return;
    try
    {
        ClearLayoutItems(layout);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CWidgetUtility::ClearLayoutItems(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0))
    {
        if (QLayout* nested = item->layout())
        {
            // The item is the nested layout itself: one object, deleted once.
            ClearLayoutItems(nested);
            delete nested;
        }
        else
        {
            delete item->widget();
            delete item;
        }
    }
}
