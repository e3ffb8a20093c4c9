#pragma once

// What the project registry needs of the application shell, reached through small interfaces
// that the shell implements and registers at start-up. Until it does, the registry keeps the
// scene view itself (so a project's view survives load and save) and the questions are put
// through the registered message service.

#include <QObject>
#include <QString>
#include <QTransform>

// The view of one scene: scroll position and transform.
struct SCENE_VIEW_INFORMATION
{
    int x = 4000;
    int y = 4000;
    QTransform transform;
};

// The main scene controller as the registry uses it. Scenes: 0 items, 1 groups.
class CProjectSceneInterface
{
public:
    virtual ~CProjectSceneInterface() = default;
    virtual void StoreCurrentViewData() = 0;
    virtual SCENE_VIEW_INFORMATION GetViewInformation(int scene) = 0;
    virtual void SetViewInformation(int scene, const SCENE_VIEW_INFORMATION& information) = 0;
    virtual double GetTotalZomFactor() = 0;
    // Clamped to 0.75 .. 8.
    virtual void SetTotalZomFactor(double factor) = 0;
    virtual void FullZoom() = 0;
    // The value times the item scale of the current zoom (vertical with the flag).
    virtual double ScaleValueWithCurrentZoom(double value, bool vertical) = 0;
};

// The scene of a run without main window: views are stored, zoom is kept, items draw at scale 1.
class CHeadlessProjectScene : public CProjectSceneInterface
{
public:
    void StoreCurrentViewData() override {}
    SCENE_VIEW_INFORMATION GetViewInformation(int scene) override { return _Views[scene == 1 ? 1 : 0]; }
    void SetViewInformation(int scene, const SCENE_VIEW_INFORMATION& information) override
    {
        _Views[scene == 1 ? 1 : 0] = information;
    }
    double GetTotalZomFactor() override { return _Zoom; }
    void SetTotalZomFactor(double factor) override { _Zoom = factor < 0.75 ? 0.75 : (factor > 8.0 ? 8.0 : factor); }
    void FullZoom() override { ++_Full_Zoom_Count; }
    double ScaleValueWithCurrentZoom(double value, bool) override { return value; }
    int GetFullZoomCount() const { return _Full_Zoom_Count; }

private:
    SCENE_VIEW_INFORMATION _Views[2];
    double _Zoom = 1.0;
    int _Full_Zoom_Count = 0;
};

// The main view: the venue-name panel and the save dialog of the shut-down question.
class CProjectShellInterface
{
public:
    virtual ~CProjectShellInterface() = default;
    // Opens the venue-name panel, whose confirmation calls SetVenueCloudName; false when it
    // could not be opened.
    virtual bool ManageNotifyVenueName() = 0;
    // A project file chosen in a save dialog; empty when cancelled.
    virtual QString AskSaveProjectFileName() = 0;
};

// The ends of the item signals that the registry wires (reached by name, as those controllers
// declare them): the matching controller (signals MatchingPolicyFinished, MatchingPolicyAborted),
// the main scene controller (signal NotifySceneZoomChanged), the diagnostics manager and the OSC
// controller (slots). Null: not wired.
struct PROJECT_SIGNAL_RECEIVERS
{
    QObject* matching = nullptr;
    QObject* scene = nullptr;
    QObject* diagnostics = nullptr;
    QObject* osc = nullptr;
};
