#include "synoptic_items/view/SynopticItemViewRows.h"

#include "QsLogging/QsLog.h"
#include "main/src/controller/GraphicsSceneSynopticItemsController.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/view/SynopticItemView.h"

namespace
{
const int LOUDSPEAKER_KINDS[] = {SPEAKER_COMM_DEVICE, SUBWOOFER_COMM_DEVICE};

QGraphicsItem* CreateLoudspeakerView(SYNOPTIC_ITEM_UID uid)
{
    const QSharedPointer<CSynopticItemController> controller =
        CSynopticItemsController::GetInstance()->GetSynopticItemControllerByType(
            uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    if (controller.isNull())
    {
        QLOG_WARN() << "No loudspeaker item" << uid << "in the project: no view made";
        return nullptr;
    }
    auto* view = new CSynopticItemView(controller, nullptr);
    view->Initialize();
    return view;
}
}

void SynopticItemViewRows::Register()
{
    for (int kind : LOUDSPEAKER_KINDS)
        CSceneItemViewFactory::GetInstance()->Register(kind, CSceneItemViewFactory::ANY_PRODUCT,
                                                       &CreateLoudspeakerView);
}

void SynopticItemViewRows::Withdraw()
{
    for (int kind : LOUDSPEAKER_KINDS)
        CSceneItemViewFactory::GetInstance()->Unregister(kind, CSceneItemViewFactory::ANY_PRODUCT);
}
