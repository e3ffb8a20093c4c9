#include "interface/CollapsableWidgetBoxInterface.h"

CCollapsableWidgetBoxInterface::CCollapsableWidgetBoxInterface(QWidget* widget) : QWidget(nullptr), _Widget(widget) {}

int CCollapsableWidgetBoxInterface::GetWidgetEstimedHeight()
{
    if (_Custom_Widget_Estimed_Height != -1)
        return _Custom_Widget_Estimed_Height;
    if (_Widget == nullptr)
        return 0;
    return _Widget->geometry().height();
}
