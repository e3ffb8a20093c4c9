// The device panels that the main view controller opens for items and groups.
#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "main/src/controller/MainViewController.h"
#include "main/src/view/CustomControl/FitToViewPanel.h"
#include "main/src/view/CustomControl/MainFrameAccess.h"
#include "synoptic_items/controller/SynopticItemController.h"

void CMainViewController::ConnectDevicePanels()
{
    CMainFrameAccess* access = CMainFrameAccess::GetInstance();
    access->SetMainFrameView(&_Main_Frame_View);
    connect(&_Main_Scene_Controller, &CMainSceneController::NotifySceneZoomChanged, access,
            &CMainFrameAccess::NotifySceneZoomChanged);
    ItemServices::RegisterFitToView(this);
}

void CMainViewController::DisconnectDevicePanels()
{
    if (ItemServices::GetFitToView() == this)
        ItemServices::RegisterFitToView(nullptr);
    CMainFrameAccess* access = CMainFrameAccess::GetInstance();
    if (access->GetMainFrameView() == &_Main_Frame_View)
        access->SetMainFrameView(nullptr);
    delete _Fit_To_View_Panel.data();
}

CFitToViewPanel* CMainViewController::GetFitToViewPanel() const
{
    return _Fit_To_View_Panel.data();
}

void CMainViewController::RequestItemToFitToView(int uid, ITEM_TYPE item_type)
{
    ManageItemFitToViewPanelOpening(uid, item_type);
}

void CMainViewController::ManageItemFitToViewPanelOpening(SYNOPTIC_ITEM_UID item_uid, ITEM_TYPE item_type)
{
    CASSERT(item_uid != UNDEFINED_SYNOPTIC_ITEM_UID);
    CASSERT(item_type == ITEM_TYPE::SYNOPTIC);
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    const QSharedPointer<CSynopticItemController> item =
        registry == nullptr ? QSharedPointer<CSynopticItemController>()
                            : registry->GetSynopticItemControllerByType(item_uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
    if (!item)
    {
        QLOG_INFO() << "Fit to view: item" << item_uid << "is not a communicating device";
        return;
    }
    item->SetFullScreenStatus(_Fit_To_View_Panel.isNull());
    if (!_Fit_To_View_Panel.isNull())
    {
        _Fit_To_View_Panel->close();
        _Fit_To_View_Panel = nullptr;
        return;
    }
    try
    {
        auto* panel = new CFitToViewPanel(&_Main_Frame_View);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        _Fit_To_View_Panel = panel;
        panel->setGeometry(0, 0, _Main_Frame_View.width(), _Main_Frame_View.height());
        if (!panel->Initialize(item_uid, item_type))
        {
            // Nothing to show (no view for the item's kind yet): no empty overlay over the window,
            // and the item is not left in full screen.
            QLOG_INFO() << "Fit to view: nothing to show for item" << item_uid << "- panel not opened";
            _Fit_To_View_Panel = nullptr;
            panel->close();
            item->SetFullScreenStatus(false);
            return;
        }
        panel->show();
        panel->raise();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}
