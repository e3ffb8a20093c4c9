#include "synoptic_items/controller/DeviceSynopticItemController.h"

#include "common/utils/DbgAssert.h"

#include <exception>

CDeviceSynopticItemController::CDeviceSynopticItemController(QSharedPointer<CDeviceSynopticItemModel> model)
    : CSynopticItemController(model), _Device_Model(model)
{
}

CDeviceSynopticItemController::~CDeviceSynopticItemController() = default;

QSharedPointer<CDeviceSynopticItemIdentityController> CDeviceSynopticItemController::GetDeviceIdentityController() const
{
    return GetIdentityController().objectCast<CDeviceSynopticItemIdentityController>();
}

SYNOPTIC_ITEM_TYPE CDeviceSynopticItemController::DefineSynopticItemType()
{
    return SYNOPTIC_ITEM_TYPE::DEVICE_ITEM;
}

void CDeviceSynopticItemController::InitializeDevice(int uid, SYNOPTIC_ITEM_CATEGORY category)
{
    CSynopticItemController::InitializeDevice(uid, category);
    if (GetDeviceIdentityController().isNull())
        CASSERT_REPORT(__FILE__, __LINE__, "device_identity_controller != NULL");
}

QSharedPointer<CSynopticItemIdentityController> CDeviceSynopticItemController::CreateIdentityController()
{
    try
    {
        auto model = QSharedPointer<CDeviceSynopticItemIdentityModel>::create();
        return QSharedPointer<CDeviceSynopticItemIdentityController>::create(model);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return QSharedPointer<CSynopticItemIdentityController>();
    }
}
