#include "main/src/view/CustomControl/MainFrameAccess.h"

CMainFrameAccess* CMainFrameAccess::GetInstance()
{
    static CMainFrameAccess instance;
    return &instance;
}
