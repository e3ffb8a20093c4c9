#include "main/src/controller/MainControllerInterfaces.h"

#include "common/utils/DbgAssert.h"
#include "main/src/controller/MainViewController.h"

#include <exception>

CMainControllerInterfaces& CMainControllerInterfaces::GetInstance()
{
    static CMainControllerInterfaces instance;
    return instance;
}

// A controller still held at process exit is left alone: its widgets cannot outlive the
// application object, which is gone by then.
CMainControllerInterfaces::~CMainControllerInterfaces() = default;

void CMainControllerInterfaces::Initialize()
{
    try
    {
        _Main_Controller = new CMainViewController();
    }
    catch (const std::exception& e)
    {
        _Main_Controller = nullptr;
        CASSERT_EXCEPTION(e);
    }
}

void CMainControllerInterfaces::Terminate()
{
    CMainViewController* controller = _Main_Controller;
    _Main_Controller = nullptr;
    delete controller;
}

CMainViewController* CMainControllerInterfaces::GetControllerInterface()
{
    CMainViewController* controller = GetInstance()._Main_Controller;
    if (controller == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "GetInstance()._Main_Controller != NULL");
    return controller;
}

QWidget* CMainControllerInterfaces::GetMainFrameView()
{
    CMainViewController* controller = GetControllerInterface();
    return controller != nullptr ? controller->GetMainFrameView() : nullptr;
}
