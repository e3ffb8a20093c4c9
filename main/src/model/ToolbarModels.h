#pragma once

#include <QRect>

// Geometry and animation of the knob toolbar, held by its controller.
class CKnobToolbarModel
{
public:
    void SetGeometry(const QRect& geometry) { _Geometry = geometry; }
    QRect GetGeometry() const { return _Geometry; }
    void SetAnimationDuration(int ms) { _Animation_Duration = ms; }
    int GetAnimationDuration() const { return _Animation_Duration; }
    void SetToolbarPanelYSpacer(int pixels) { _Toolbar_Panel_Y_Spacer = pixels; }
    int GetToolbarPanelYSpacer() const { return _Toolbar_Panel_Y_Spacer; }

private:
    QRect _Geometry;
    int _Animation_Duration = 0;
    int _Toolbar_Panel_Y_Spacer = 0;
};

// Spacing and animation of the main toolbar, held by its controller.
class CMainToolbarModel
{
public:
    void SetXMargins(int margins) { _X_Margins = margins; }
    int GetXMargins() const { return _X_Margins; }
    void SetCommandWidthSpacer(int spacer) { _Command_Width_Spacer = spacer; }
    int GetCommandXSpacer() const { return _Command_Width_Spacer; }
    void SetMenuPanelYDistance(int distance) { _Menu_Panel_Y_Distance = distance; }
    int GetMenuPanelYSpacer() const { return _Menu_Panel_Y_Distance; }
    void SetAnimationDuration(int ms) { _Animation_Duration = ms; }
    int GetAnimationDuration() const { return _Animation_Duration; }

private:
    int _X_Margins = 0;
    int _Command_Width_Spacer = 0;
    int _Menu_Panel_Y_Distance = 0;
    int _Animation_Duration = 0;
};
