#include "main/src/view/CustomControl/FitToViewPanel.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/controller/MainControllerInterfaces.h"
#include "main/src/controller/MainViewController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/ItemServices.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QMetaMethod>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace Ui
{
class CFitToViewPanel
{
public:
    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("CFitToViewPanel"));
        form->resize(400, 300);
        form->setWindowTitle(QCoreApplication::translate("CFitToViewPanel", "Form", nullptr));
    }
};
}

namespace
{
// What an item view keeps around itself, and a group view, in the panel.
constexpr int ITEM_MARGIN = 20;
constexpr double MAX_ZOOM = 2.0;
}

CFitToViewKindTable* CFitToViewKindTable::GetInstance()
{
    static CFitToViewKindTable instance;
    return &instance;
}

void CFitToViewKindTable::Register(COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind, Creator creator)
{
    _Rows[static_cast<int>(kind)] = std::move(creator);
}

void CFitToViewKindTable::Unregister(COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind)
{
    _Rows.erase(static_cast<int>(kind));
}

const CFitToViewKindTable::Creator* CFitToViewKindTable::Find(COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind) const
{
    const auto row = _Rows.find(static_cast<int>(kind));
    return row == _Rows.end() ? nullptr : &row->second;
}

CFitToViewPanel::CFitToViewPanel(QWidget* parent) : CCustomWidget(parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CFitToViewPanel>(this);
    _Graphics_View.setScene(&_Graphics_Scene);
    _Graphics_View.setStyleSheet(QStringLiteral("QGraphicsView {background: transparent};"));
    _Graphics_View.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _Graphics_View.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _Graphics_View.viewport()->setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents, false);
}

CFitToViewPanel::~CFitToViewPanel()
{
    // The enlarged view goes with the scene's proxies, before the view that shows them.
    _Graphics_Scene.clear();
}

bool CFitToViewPanel::Initialize(int item_uid, ITEM_TYPE item_type)
{
    CASSERT(item_uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    CASSERT(item_type == ITEM_TYPE::SYNOPTIC);
    QScopedPointer<QWidget> view;
    if (!CreateSpecificExtendedChildSynopticItemView(item_uid, view))
        return false;
    ManageTotalZoomFactor(view);
    PlaceViewInScene(view);
    return true;
}

bool CFitToViewPanel::CreateSpecificExtendedChildSynopticItemView(int item_uid, QScopedPointer<QWidget>& view)
{
    CASSERT(item_uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    if (registry == nullptr)
    {
        QLOG_WARN() << "Fit to view: no project registry, item" << item_uid << "not shown";
        return false;
    }
    const QSharedPointer<CCommDeviceSynopticItemController> comm_synoptic_item_controller =
        qSharedPointerDynamicCast<CCommDeviceSynopticItemController>(
            registry->GetSynopticItemControllerByType(item_uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM));
    CASSERT(comm_synoptic_item_controller != NULL);
    if (!comm_synoptic_item_controller)
        return false;
    const COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind = comm_synoptic_item_controller->GetCommDeviceType();
    if (kind < SPEAKER_COMM_DEVICE || kind > Y4LOR_CONTROL)
    {
        CASSERT_FALSE();
        return false;
    }
    const CFitToViewKindTable::Creator* creator = CFitToViewKindTable::GetInstance()->Find(kind);
    if (creator == nullptr)
    {
        // The views of a kind come with their item family; until then the request shows nothing.
        QLOG_INFO() << "Fit to view: no enlarged view for device kind" << static_cast<int>(kind) << "of item"
                    << item_uid << "- nothing shown";
        return false;
    }
    try
    {
        view.reset((*creator)(comm_synoptic_item_controller));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        view.reset();
    }
    CASSERT(view.data() != NULL);
    if (view.isNull())
        return false;
    // Full screen asked again on the enlarged view goes back to the main view controller.
    CMainViewController* main_controller = CMainControllerInterfaces::GetControllerInterface();
    const QMetaObject* meta = view->metaObject();
    const int signal_index = meta->indexOfSignal("FullScreenChanged(SYNOPTIC_ITEM_UID,ITEM_TYPE)");
    const int slot_index = main_controller == nullptr
                               ? -1
                               : main_controller->metaObject()->indexOfSlot(
                                     "ManageItemFitToViewPanelOpening(SYNOPTIC_ITEM_UID,ITEM_TYPE)");
    if (signal_index < 0 || slot_index < 0 ||
        !QObject::connect(view.data(), meta->method(signal_index), main_controller,
                          main_controller->metaObject()->method(slot_index), Qt::UniqueConnection))
    {
        QLOG_WARN() << "Fit to view: the enlarged view of item" << item_uid << "cannot ask to leave full screen";
    }
    return true;
}

double CFitToViewPanel::FitZoomFactor(const QSize& panel, const QSize& item)
{
    if (panel.width() <= 0 || panel.height() <= 0 || item.width() <= 0 || item.height() <= 0)
        return 1.0;
    const double zx = std::max(static_cast<double>(panel.width()) / item.width(), 1.0);
    const double zy = std::max(static_cast<double>(panel.height()) / item.height(), 1.0);
    return std::min({zx, zy, MAX_ZOOM});
}

double CFitToViewPanel::ApplyZoom(const QSize& item_geometry)
{
    const QRect panel_geometry = geometry();
    CASSERT((panel_geometry.width() > 0) && (panel_geometry.height() > 0));
    CASSERT((item_geometry.width() > 0) && (item_geometry.height() > 0));
    _Zoom_Factor = FitZoomFactor(panel_geometry.size(), item_geometry);
    return _Zoom_Factor;
}

double CFitToViewPanel::ManageTotalZoomFactor(QScopedPointer<QWidget>& view)
{
    CASSERT(view.data() != NULL);
    if (view.isNull())
        return _Zoom_Factor;
    return ApplyZoom(QSize(view->width() + ITEM_MARGIN, view->height() + ITEM_MARGIN));
}

double CFitToViewPanel::ManageTotalZoomFactor(QRect rect)
{
    CASSERT(rect.isValid());
    return ApplyZoom(QSize(rect.width() + 3 * ITEM_MARGIN, rect.height() + 3 * ITEM_MARGIN));
}

void CFitToViewPanel::PlaceViewInScene(QScopedPointer<QWidget>& extended_view)
{
    CASSERT(extended_view.data() != NULL);
    if (extended_view.isNull())
        return;
    try
    {
        auto* layout = new QVBoxLayout();
        QGraphicsProxyWidget* proxy = _Graphics_Scene.addWidget(extended_view.take());
        proxy->setTransform(QTransform::fromScale(_Zoom_Factor, _Zoom_Factor));
        layout->addWidget(&_Graphics_View);
        setLayout(layout);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}

void CFitToViewPanel::ClosePanel()
{
    close();
}
