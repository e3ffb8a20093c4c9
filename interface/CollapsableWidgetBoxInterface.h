#pragma once

#include <QWidget>

// The content box of a collapsable widget: holds the widget it shows (not owned) and tells how
// tall it must be. A pinned height wins over what the content says; -1 means none is pinned.
// Derived boxes replace the content part of the estimate with what their content computes.
class CCollapsableWidgetBoxInterface : public QWidget
{
public:
    explicit CCollapsableWidgetBoxInterface(QWidget* widget);

    QWidget* GetWidget() const { return _Widget; }

    virtual int GetWidgetEstimedHeight();

    void SetCustomWidgetEstimedHeight(int height) { _Custom_Widget_Estimed_Height = height; }
    int GetCustomWidgetEstimedHeight() const { return _Custom_Widget_Estimed_Height; }

private:
    QWidget* const _Widget;
    int _Custom_Widget_Estimed_Height = -1;
};
