#include "common/res/src/ItemViewActivation.h"

#include <QWidget>

bool IActivatableItemView::ActivateHostOf(QWidget* widget)
{
    if (widget == nullptr)
        return false;
    auto* host = dynamic_cast<IActivatableItemView*>(widget->window());
    if (host == nullptr)
        return false;
    host->ActivateWidget();
    return true;
}
