#pragma once

class CMainViewController;
class QWidget;

// The access point to the one main view controller: every other controller and widget reaches the
// main window and the sub-controllers through it. Event-loop thread only.
class CMainControllerInterfaces
{
public:
    static CMainControllerInterfaces& GetInstance();

    // Constructs the main view controller (and with it the main window). An exception is reported
    // and leaves no controller.
    void Initialize();
    // Deletes the main view controller; a second call does nothing.
    void Terminate();

    // The main view controller; null (and one failed precondition) before Initialize or after
    // Terminate.
    static CMainViewController* GetControllerInterface();
    // The main window, or null with the same report.
    static QWidget* GetMainFrameView();
    // Whether a main view controller exists (no report).
    static bool IsInitialized() { return GetInstance()._Main_Controller != nullptr; }

private:
    CMainControllerInterfaces() = default;
    ~CMainControllerInterfaces();
    CMainControllerInterfaces(const CMainControllerInterfaces&) = delete;
    CMainControllerInterfaces& operator=(const CMainControllerInterfaces&) = delete;

    CMainViewController* _Main_Controller = nullptr;
};
