#pragma once

// The layout and timing values of the tools toolbar and its pop-up toolbars; the tools toolbar
// controller fills them, the tools toolbar view reads its margins and spacers.
class CToolsToolbarModel
{
public:
    void SetXMargins(int value) { _X_Margins = value; }
    int GetXMargins() const { return _X_Margins; }
    void SetCommandWidthSpacer(int value) { _Command_Width_Spacer = value; }
    int GetCommandXSpacer() const { return _Command_Width_Spacer; }
    void SetAnimationDuration(int value) { _Animation_Duration = value; }
    int GetAnimationDuration() const { return _Animation_Duration; }
    void SetToolbarPanelYSpacer(int value) { _Toolbar_Panel_Y_Spacer = value; }
    int GetToolbarPanelYSpacer() const { return _Toolbar_Panel_Y_Spacer; }
    void SetClosureInactivityTimeOut(int value) { _Closure_Inactivity_Time_Out = value; }
    int GetClosureInactivityTimeOut() const { return _Closure_Inactivity_Time_Out; }

private:
    int _X_Margins = 0;
    int _Command_Width_Spacer = 0;
    int _Animation_Duration = 0;
    int _Toolbar_Panel_Y_Spacer = 0;
    int _Closure_Inactivity_Time_Out = 0;
};
