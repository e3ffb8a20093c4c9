#include "main/src/controller/ShellPanels.h"

namespace ShellPanels
{
CShellPanelFactories& Factories()
{
    static CShellPanelFactories factories;
    return factories;
}
}
