#include "synoptic_items/view/SynopticItemView.h"

#include "QsLogging/QsLog.h"
#include "synoptic_items/view/CompactSynopticItemView.h"
#include "synoptic_items/view/IntermediateSynopticItemView.h"
#include "synoptic_items/view/SynopticItemViewUtilities.h"

CSynopticItemView::CSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QGraphicsItem* parent)
    : CItemView(controller, parent), _Controller(controller)
{
}

CSynopticItemView::~CSynopticItemView()
{
    _Controller.reset();
}

SYNOPTIC_ITEM_UID CSynopticItemView::GetUID() const
{
    if (_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Controller != NULL");
        return UNDEFINED_SYNOPTIC_ITEM_UID;
    }
    return _Controller->GetUID();
}

void CSynopticItemView::Initialize()
{
    CItemView::Initialize();
    ChangeChildView(nullptr);
}

void CSynopticItemView::ConnectSignalsToSlots()
{
    CItemView::ConnectSignalsToSlots();
    if (_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Controller != NULL");
        return;
    }
    connect(&_Controller->GetVisualizationController(), &CVisualizationController::VisualizationStatusChanged, this,
            &CSynopticItemView::ManageVisualizationStatusChange);
}

void CSynopticItemView::ManageVisualizationStatusChange()
{
    ChangeChildView(nullptr);
}

void CSynopticItemView::CreateSpecificChildView(QScopedPointer<QWidget>& child_view)
{
    if (_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Controller != NULL");
        return;
    }
    // The pointer stays empty when no card could be built; the base reports it.
    switch (_Controller->GetVisualizationController().GetVisualizationStatus())
    {
    case ITEM_VISUALIZATION_STATUS_COMPACT: CreateCompactChildSynopticItemView(child_view, _Controller); break;
    case ITEM_VISUALIZATION_STATUS_INTERMEDIATE:
        CreateIntermediateChildSynopticItemView(child_view, _Controller);
        break;
    case ITEM_VISUALIZATION_STATUS_EXTENDED: CreateExtendedChildSynopticItemView(child_view, _Controller); break;
    default: CASSERT_FALSE(); break;
    }
}

bool CSynopticItemView::CreateCompactChildSynopticItemView(QScopedPointer<QWidget>& child_view,
                                                           QSharedPointer<CSynopticItemController> controller)
{
    return CSynopticItemViewUtilities::GetInstance().CreateSpecificSynopticItemView<CCompactSynopticItemView>(
        child_view, controller);
}

bool CSynopticItemView::CreateIntermediateChildSynopticItemView(QScopedPointer<QWidget>& child_view,
                                                                QSharedPointer<CSynopticItemController> controller)
{
    return CSynopticItemViewUtilities::GetInstance().CreateSpecificSynopticItemView<CIntermediateSynopticItemView>(
        child_view, controller);
}

bool CSynopticItemView::CreateExtendedChildSynopticItemView(QScopedPointer<QWidget>& child_view,
                                                            QSharedPointer<CSynopticItemController> controller)
{
    // The extended card comes with its tab pages; until then a zoomed-in item keeps its
    // intermediate card rather than losing its view.
    if (!_Extended_Reported)
    {
        QLOG_INFO() << "Item" << (controller.isNull() ? UNDEFINED_SYNOPTIC_ITEM_UID : controller->GetUID())
                    << "has no extended view yet: it is shown at the intermediate size";
        _Extended_Reported = true;
    }
    return CreateIntermediateChildSynopticItemView(child_view, controller);
}

void CSynopticItemView::ManageBorderRadiusValue()
{
    if (_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Controller != NULL");
        return;
    }
    double radius = 0.0;
    switch (_Controller->GetVisualizationController().GetVisualizationStatus())
    {
    case ITEM_VISUALIZATION_STATUS_COMPACT: radius = 5.0; break;
    case ITEM_VISUALIZATION_STATUS_INTERMEDIATE: radius = 7.0; break;
    // Until the extended card exists a zoomed-in item shows the intermediate one.
    case ITEM_VISUALIZATION_STATUS_EXTENDED: radius = 7.0; break;
    default: CASSERT_FALSE(); break;
    }
    CGeometryController& geometry = _Controller->GetGeometryController();
    geometry.SetXCornerRadius(radius);
    geometry.SetYCornerRadius(radius);
}
