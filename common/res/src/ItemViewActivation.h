#pragma once

class QWidget;

// A window that hosts a scene item's floating view. The scene framework implements it; a control
// that gains the keyboard focus inside such a window asks it to bring its item forward. The widget
// library never sees item code.
class IActivatableItemView
{
public:
    virtual ~IActivatableItemView() = default;
    virtual void ActivateWidget() = 0;

    // Activates the item view that hosts the widget, if its top-level window is one. Returns
    // whether one was activated.
    static bool ActivateHostOf(QWidget* widget);
};
