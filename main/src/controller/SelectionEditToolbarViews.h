#pragma once

// The inspector toolbar views belong to the device panels' subsystem, which registers their
// factory at start-up. Until one is registered, the inspector button opens nothing and logs.
// Event-loop thread.

#include <QSharedPointer>

class CInspectorController;
class CToolbarBaseView;
class QWidget;

class CInspectorToolbarViewFactoryInterface
{
public:
    virtual ~CInspectorToolbarViewFactoryInterface() = default;
    // The generic inspector toolbar (object name "CInspectorToolbarView"): shows and edits the
    // selection through the controller, which lives as long as the view.
    virtual CToolbarBaseView* CreateInspectorToolbarView(QWidget* parent, int reference_x,
                                                         QSharedPointer<CInspectorController> controller) = 0;
    // The amplifier inspector toolbar (object name "CInspectorAmplifierToolbarView").
    virtual CToolbarBaseView* CreateInspectorAmplifierToolbarView(QWidget* parent, int reference_x) = 0;
};

namespace InspectorToolbarViews
{
// Null withdraws the factory.
void Register(CInspectorToolbarViewFactoryInterface* factory);
CInspectorToolbarViewFactoryInterface* GetFactory();
}
