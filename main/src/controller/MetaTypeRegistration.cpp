#include "main/src/controller/MetaTypeRegistration.h"

#include "device_data_object/model/DataObjectTypes.h"
#include "global/SynopticItemsProduct.h"
#include "items/model/ItemVisualizationTypes.h"
#include "items/model/ProjectChangeTypes.h"
#include "kivon/ControlInterface.h"
#include "kivon/DanteConMonData.h"
#include "kivon/KivonControlCommunication.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/KivonSerial.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/ResponseInterface.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/model/GlobalSettingsModel.h"

#include <QList>
#include <QMetaType>

#include <boost/shared_ptr.hpp>

Q_DECLARE_METATYPE(KivonControlCommunication::RESULT)
Q_DECLARE_METATYPE(SYNOPTIC_ITEM_PRODUCT)
Q_DECLARE_METATYPE(boost::shared_ptr<KivonSerial>)

void RegisterApplicationMetaTypes()
{
    qRegisterMetaType<ControlInterface::DEVICE_CONFIGURATION>("KivonUsbControl::DEVICE_CONFIGURATION");
    qRegisterMetaType<OBJECT_TYPE_ID>("OBJECT_TYPE_ID");
    qRegisterMetaType<OBJECT_BLOCK_ID>("OBJECT_BLOCK_ID");
    qRegisterMetaType<KivonUsbControl::CONTROL_EVENT>("KivonUsbControl::CONTROL_EVENT");
    qRegisterMetaType<unsigned long>("size_t");
    qRegisterMetaType<KIVON_CONTROL_MODEL>("KIVON_CONTROL_MODEL");
    qRegisterMetaType<int>("SYNOPTIC_ITEM_UID");
    qRegisterMetaType<ControlInterface::DEVICE_CONFIGURATION>("ControlInterface::DEVICE_CONFIGURATION");
    qRegisterMetaType<unsigned long>("COMMUNICATION_UID");
    qRegisterMetaType<ITEM_VISUALIZATION_STATUS>("ITEM_VISUALIZATION_STATUS");
    qRegisterMetaType<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS>("SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS");
    qRegisterMetaType<INTERACTION_TYPE>("INTERACTION_TYPE");
    qRegisterMetaType<KivonDeviceCommunication::UID_COMMAND_PACKET>("KivonDeviceCommunication::UID_COMMAND_PACKET");
    qRegisterMetaType<KivonControlCommunication::RESULT>("KivonControlCommunication::RESULT");
    qRegisterMetaType<unsigned long>("DIAG_UID");
    qRegisterMetaType<ControlInterface::STATUS>("ControlInterface::STATUS");
    qRegisterMetaType<ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS>(
        "ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS");
    qRegisterMetaType<bool>("bool");
    qRegisterMetaType<ResponseInterface::RESPONSE>("ResponseInterface::RESPONSE");
    qRegisterMetaType<int>("GROUPAGE_ITEM_UID");
    qRegisterMetaType<PROJECT_CHANGED>("PROJECT_CHANGED");
    qRegisterMetaType<CGlobalSettingsModel::ENVIRONMENT_MODE>("CGlobalSettingsModel::ENVIRONMENT_MODE");
    qRegisterMetaType<SYNOPTIC_ITEM_PRODUCT>("SYNOPTIC_ITEM_PRODUCT");
    qRegisterMetaType<QList<unsigned long>>("QList<COMMUNICATION_UID>");
    qRegisterMetaType<boost::shared_ptr<KivonSerial>>("boost::shared_ptr<KivonSerial>");
    qRegisterMetaType<DanteConMonData::DANTE_DEVICE_DATA>("DanteConMonData::DANTE_DEVICE_DATA");
}
