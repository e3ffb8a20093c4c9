#pragma once

#include "main/src/model/ToolbarModels.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class CCommonMainKnobController;
class CKnobToolbarBaseView;
class CToolbarBaseView;

// Owns the toolbar that slides up above the main knob (item or group toolbar) and keeps its
// geometry and animation settings. The view is deleted when its closing slide has ended.
class CKnobToolbarController : public QWidget
{
    Q_OBJECT

public:
    enum KNOB_TOOLBAR_TYPE : int
    {
        ITEM_TOOLBAR = 0,
        GROUP_TOOLBAR = 1,
        ZONE_TOOLBAR = 2,
        MAP_TOOLBAR = 3,
        // The knob's central button: the log messages panel, no toolbar.
        CENTRAL_BUTTON = 4
    };
    Q_ENUM(KNOB_TOOLBAR_TYPE)

    static constexpr int ANIMATION_DURATION_MS = 150;
    static constexpr int TOOLBAR_PANEL_Y_SPACER = 20;

    CKnobToolbarController() = default;
    ~CKnobToolbarController() override;

    // The knob whose geometry places the toolbar.
    void Initialize(QWidget* parent_widget, const CCommonMainKnobController* knob);
    void OpenToolbar(KNOB_TOOLBAR_TYPE type);
    void OpenToolbarItem();
    void OpenToolbarGroup();
    void OpenToolbarMap() {}
    void ShowToolbar(CKnobToolbarBaseView* toolbar);
    void CloseToolbar(bool animated);
    void ManageClosureToolbar();
    bool IsClosureRunning() const { return _Closure_Running; }
    CToolbarBaseView* GetCurrentToolbar() const;

    void SetGeometry(const QRect& geometry) { _Model.SetGeometry(geometry); }
    QRect GetGeometry() const { return _Model.GetGeometry(); }
    void SetAnimationDuration(int ms) { _Model.SetAnimationDuration(ms); }
    int GetAnimationDuration() const { return _Model.GetAnimationDuration(); }
    void SetToolbarPanelYSpacer(int pixels) { _Model.SetToolbarPanelYSpacer(pixels); }
    int GetToolbarPanelYSpacer() const { return _Model.GetToolbarPanelYSpacer(); }

private:
    CKnobToolbarModel _Model;
    QPointer<CKnobToolbarBaseView> _Current_Toolbar;
    QWidget* _Parent_Widget = nullptr;
    const CCommonMainKnobController* _Knob = nullptr;
    bool _Closure_Running = false;
};
