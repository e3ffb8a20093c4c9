#include "main/src/controller/SelectionEditToolbarViews.h"

namespace
{
CInspectorToolbarViewFactoryInterface* g_factory = nullptr;
}

void InspectorToolbarViews::Register(CInspectorToolbarViewFactoryInterface* factory)
{
    g_factory = factory;
}

CInspectorToolbarViewFactoryInterface* InspectorToolbarViews::GetFactory()
{
    return g_factory;
}
