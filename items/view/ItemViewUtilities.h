#pragma once

#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"

#include <QList>
#include <QPointer>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QWidget>

#include <exception>

// Finds a widget's item view interface, sizes full-screen panels, gives a panel the standard
// font and builds item and panel views from their controllers. Stateless but for the main
// window it measures against. Event-loop thread only.
class CItemViewUtilities
{
public:
    enum ADVANCED_DATA_VIEW_SIZE : int32_t
    {
        ADVANCED_DATA_VIEW_SIZE_NONE = 0,
        ADVANCED_DATA_VIEW_SIZE_XS = 1,
        ADVANCED_DATA_VIEW_SIZE_S = 2,
        ADVANCED_DATA_VIEW_SIZE_M = 3,
        ADVANCED_DATA_VIEW_SIZE_L = 4,
        ADVANCED_DATA_VIEW_SIZE_XL = 5,
    };
    enum ADVANCED_DATA_VIEW_FONT_SIZE : int32_t
    {
        ADVANCED_DATA_VIEW_FONT_SIZE_MEDIUM = 1,
    };

    static CItemViewUtilities* GetInstance();

    // The main window full-screen panels are measured against; the main view controller sets it.
    void SetMainFrameView(QWidget* main_frame) { _Main_Frame_View = main_frame; }
    static double GetFullScreenFraction(ADVANCED_DATA_VIEW_SIZE size);

    bool GetItemViewInterface(CItemViewInterface** view_interface, QWidget* view) const;
    // Finds the view's interface and initialises the view through it; false when it has none.
    bool InitializeItemView(QWidget* view, CItemViewInterface** view_interface) const;
    void SetWidgetAtFullScreenDimention(QWidget* parent, ADVANCED_DATA_VIEW_SIZE size) const;
    void SetStandardFontToAllChilds(QWidget* target_parent, ADVANCED_DATA_VIEW_FONT_SIZE font_size,
                                    bool skip_pop_up_titles, const QList<QWidget*>& excluded = {}) const;

    // A view of class VIEW for the controller, with no parent, into the pointer.
    template <class VIEW, class CONTROLLER>
    static bool CreateSpecificItemView(QScopedPointer<QWidget>& view, const QSharedPointer<CONTROLLER>& controller)
    {
        CASSERT_OR(controller != NULL)
        {
            return false;
        }
        try
        {
            view.reset(new VIEW(controller, nullptr));
        }
        catch (const std::exception& exception)
        {
            CASSERT_EXCEPTION(exception);
        }
        return view != nullptr;
    }
    template <class VIEW, class CONTROLLER>
    static bool CreateSpecificItemView(QScopedPointer<QWidget>& view, const QSharedPointer<CONTROLLER>& controller,
                                       CItemViewInterface** view_interface)
    {
        return CreateSpecificItemView<VIEW>(view, controller) &&
               GetInstance()->GetItemViewInterface(view_interface, view.data());
    }
    template <class VIEW, class CONTROLLER>
    static bool CreateAndInitializeView(QScopedPointer<QWidget>& view, const QSharedPointer<CONTROLLER>& controller,
                                        CItemViewInterface** view_interface)
    {
        if (!CreateSpecificItemView<VIEW>(view, controller, view_interface))
            return false;
        (*view_interface)->Initialize();
        return true;
    }

private:
    CItemViewUtilities() = default;

    void ApplyStandardFont(QWidget* target_parent, bool skip_pop_up_titles, const QList<QWidget*>& excluded,
                           double font_size) const;

    QPointer<QWidget> _Main_Frame_View;
};
