#pragma once

#include "common/utils/DbgAssert.h"

#include <QSharedPointer>
#include <QVariant>

#include <exception>

class QLayout;
class QWidget;

// Dynamic properties on which the style sheets select, layout clearing and form creation.
// Event-loop thread only.
class CWidgetUtility
{
public:
    static CWidgetUtility* GetInstance();

    // Sets the property without re-polishing; Qt's result (false for a dynamic property).
    bool AddSpecificDynamicProperty(QWidget* view, const char* name, const QVariant& value);
    // Sets the property to an invalid value, which removes it.
    void RemoveSpecificDynamicProperty(QWidget* view, const char* name);
    // False when the property already holds the value; otherwise sets it and, when asked,
    // re-polishes so that rules selecting on it apply at once.
    bool UpdateSpecificDynamicProperty(QWidget* view, const char* name, const QVariant& value, bool repolish);
    // Empties the layout, deleting its widgets, spacers and nested layouts.
    void ClearLayout(QLayout* layout);

    // Builds the generated form of a view on the widget.
    template <typename T>
    QSharedPointer<T> CreateUi(QWidget* view)
    {
        QSharedPointer<T> ret_value;
        try
        {
            ret_value.reset(new T());
            if (ret_value.isNull())
            {
                CASSERT_REPORT(__FILE__, __LINE__, "ret_value != NULL");
                return ret_value;
            }
            ret_value->setupUi(view);
        }
        catch (const std::exception& e)
        {
            CASSERT_EXCEPTION(e);
        }
        return ret_value;
    }

private:
    CWidgetUtility() = default;
    void ClearLayoutItems(QLayout* layout);
};
