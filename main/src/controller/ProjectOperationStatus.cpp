#include "main/src/controller/ProjectOperationStatus.h"

#include "main/src/controller/SynopticItemsController.h"

CProjectOperationStatus::~CProjectOperationStatus()
{
    Uninstall();
}

void CProjectOperationStatus::Install()
{
    CControlOperationStatus* status = CControlOperationStatus::GetInstance();
    status->SetProvider(this);
    QObject::disconnect(_Relay);
    _Relay = QObject::connect(_Registry, &CSynopticItemsController::RefreshEventTimeDataChanged, status,
                              [status](SYNOPTIC_ITEM_UID uid) { status->EmitRefreshEventTimeDataChanged(uid); });
}

void CProjectOperationStatus::Uninstall()
{
    QObject::disconnect(_Relay);
    CControlOperationStatus::GetInstance()->SetProvider(nullptr);
}

bool CProjectOperationStatus::IsKivonControlOperationInProgress() const
{
    return _Registry->IsKivonControlOperationInProgress();
}

int CProjectOperationStatus::GetSynopticItemsNumber() const
{
    return _Registry->GetSynopticItemsNumber();
}

int CProjectOperationStatus::GetSynopticItemsNumberByItemProduct(quint32 product) const
{
    return _Registry->GetSynopticItemsNumberByItemProduct(static_cast<SYNOPTIC_ITEM_PRODUCT>(product));
}

bool CProjectOperationStatus::HasSynopticItemOfType(int item_type) const
{
    return _Registry->FindSynopticItem(static_cast<SYNOPTIC_ITEM_TYPE>(item_type));
}

bool CProjectOperationStatus::HasLoudspeakerWithBlockType(int block_type) const
{
    CSynopticItemsController::ITEM_LIST speakers;
    _Registry->GetSynopticItemsControllerByItemType(speakers, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    for (const auto& speaker : speakers)
    {
        if (speaker.staticCast<CCommDeviceSynopticItemController>()->IsObjectBlockIdSupported(
                static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(block_type)))
            return true;
    }
    return false;
}
