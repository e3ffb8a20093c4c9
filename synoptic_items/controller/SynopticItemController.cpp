#include "synoptic_items/controller/SynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "synoptic_items/controller/ItemServices.h"
#include "synoptic_items/controller/ProjectJsonValues.h"

#include <exception>

CSynopticItemController::CSynopticItemController(QSharedPointer<CSynopticItemModel> model)
    : CItemController(model), _Model(model)
{
}

CSynopticItemController::~CSynopticItemController() = default;

CSynopticItemModel* CSynopticItemController::SynopticModel() const
{
    if (_Model.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Model != NULL");
        return nullptr;
    }
    return _Model.data();
}

SYNOPTIC_ITEM_UID CSynopticItemController::GetUID() const
{
    const CSynopticItemModel* model = SynopticModel();
    return model != nullptr ? model->GetUID() : UNDEFINED_SYNOPTIC_ITEM_UID;
}

SYNOPTIC_ITEM_TYPE CSynopticItemController::GetSynopticItemType() const
{
    const CSynopticItemModel* model = SynopticModel();
    return model != nullptr ? model->GetSynopticItemType() : SYNOPTIC_ITEM_TYPE::UNDEF;
}

void CSynopticItemController::SetUID(int uid)
{
    if (_Model.isNull() || uid == UNDEFINED_SYNOPTIC_ITEM_UID)
        CASSERT_REPORT(__FILE__, __LINE__, "_Model != NULL && uid != UNDEFINED_SYNOPTIC_ITEM_UID");
    if (!_Model.isNull())
        _Model->SetUID(uid);
}

void CSynopticItemController::SetSynopticType(SYNOPTIC_ITEM_TYPE type)
{
    if (_Model.isNull() || type == SYNOPTIC_ITEM_TYPE::UNDEF)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Model != NULL && synoptic_type != SYNOPTIC_ITEM_TYPE::UNDEF");
        if (_Model.isNull())
            return;
    }
    _Model->SetSynopticType(type);
}

void CSynopticItemController::SetIdentityController(QSharedPointer<CSynopticItemIdentityController> controller)
{
    _Identity_Controller = std::move(controller);
}

ITEM_VISUALIZATION_STATUS CSynopticItemController::GetVisualizationStatusByEnvironmentMode() const
{
    if (CGlobalSettingsController::GetInstance()->GetEnvironmentMode() == CGlobalSettingsModel::GROUPS_ENVIRONMENT)
        return ITEM_VISUALIZATION_STATUS_COMPACT;
    return _Visualization_Controller.GetVisualizationStatus();
}

void CSynopticItemController::ManageDoubleClickOnItem()
{
    if (SynopticModel() == nullptr)
        return;
    CMainWindowFitToViewInterface* main_window = ItemServices::GetFitToView();
    if (main_window == nullptr)
    {
        QLOG_INFO() << "No main window to show item" << GetUID() << "in the fit-to-view panel";
        return;
    }
    main_window->RequestItemToFitToView(GetUID(), GetItemType());
}

void CSynopticItemController::InitializeDevice(int uid, SYNOPTIC_ITEM_CATEGORY category)
{
    InitializeItem();
    SetUID(uid);
    _Identity_Controller = CreateIdentityController();
    SetSynopticType(DefineSynopticItemType());
    if (_Identity_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Identity_Controller != NULL");
        return;
    }
    _Identity_Controller->SetCategory(category);
}

QSharedPointer<CSynopticItemIdentityController> CSynopticItemController::CreateIdentityController()
{
    try
    {
        QSharedPointer<CSynopticItemIdentityModel> model = QSharedPointer<CSynopticItemIdentityModel>::create();
        return QSharedPointer<CSynopticItemIdentityController>::create(model);
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return QSharedPointer<CSynopticItemIdentityController>();
    }
}

void CSynopticItemController::SetProductRevision(unsigned long revision)
{
    if (_Identity_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Identity_Controller != NULL");
        return;
    }
    _Identity_Controller->SetProductRevision(revision);
}

void CSynopticItemController::InitializeCustomName(const QString&, int)
{
    CASSERT_FALSE(); // every item that can be named overrides it
}

void CSynopticItemController::SaveData(QJsonObject& json, bool full)
{
    if (_Identity_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Identity_Controller != NULL");
        return;
    }
    if (full)
    {
        const CSynopticItemModel* model = SynopticModel();
        if (model == nullptr)
            return;
        json.insert(UID_KEY, model->GetUID());
        json.insert(PRODUCT_COUNTER_KEY, _Identity_Controller->GetDeviceUserCounter());
    }
    json.insert(PRODUCT_KEY, static_cast<qint64>(_Identity_Controller->GetProduct()));
    CItemController::SaveData(json, full);
}

void CSynopticItemController::ReadData(QJsonObject& json)
{
    if (json.contains(PRODUCT_COUNTER_KEY) && !_Identity_Controller.isNull())
        _Identity_Controller->SetDeviceUserCounter(ProjectJsonValues::ReadInt32(json.value(PRODUCT_COUNTER_KEY)));
    if (json.contains(UID_KEY))
    {
        // A file is outside input: an undefined uid is logged and refused, the item keeps its own.
        const int uid = ProjectJsonValues::ReadInt32(json.value(UID_KEY));
        if (uid == UNDEFINED_SYNOPTIC_ITEM_UID)
        {
            QLOG_WARN() << "Undefined item uid refused reading project file; the item keeps uid" << GetUID();
        }
        else
        {
            SetUID(uid);
        }
    }
    CItemController::ReadData(json);
}

ITEM_TYPE CSynopticItemController::DefineItemType()
{
    return ITEM_TYPE::SYNOPTIC;
}

SYNOPTIC_ITEM_TYPE CSynopticItemController::DefineSynopticItemType()
{
    return SYNOPTIC_ITEM_TYPE::SYNOPTIC_ITEM;
}
