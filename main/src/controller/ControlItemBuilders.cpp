#include "main/src/controller/ControlItemBuilders.h"

#include "main/src/controller/ProductItemCreators.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/controller/SystemTimer.h"
#include "synoptic_items/controller/ControlItemServices.h"
#include "synoptic_items/controller/ControlUnitModels.h"

#include <memory>

namespace
{
// The shell's timers as the items reach them.
class CSystemTimerControlTimers : public CControlTimersInterface
{
public:
    explicit CSystemTimerControlTimers(CSystemTimer* timers) : _Timers(timers) {}
    void ConnectToControlRefreshControlTask(QObject* object, bool connect) override
    {
        _Timers->ConnectToControlRefreshControlTask(object, connect);
    }
    void ConnectToControlDiscoveryAnimation(QObject* object, bool connect) override
    {
        _Timers->ConnectToControlDiscoveryAnimation(object, connect);
    }

private:
    CSystemTimer* const _Timers;
};

std::unique_ptr<CSystemTimerControlTimers> timers_adapter;

// Every class fixes its product and initialises itself with the uid.
template <class CONTROLLER, class MODEL>
ProductItemCreators::BUILDER PlainBuilder()
{
    return [](int uid, SYNOPTIC_ITEM_PRODUCT)
    {
        return CSynopticItemsController::CreateSpecificSynopticItem<CONTROLLER, MODEL>(uid, QSharedPointer<MODEL>())
            .template staticCast<CSynopticItemController>();
    };
}

constexpr const char* CONTROL_57C_CLASS = "CControl57CSynopticItemController";
constexpr const char* CONTROL_3_CLASS = "CControl3SynopticItemController";
constexpr const char* CONTROL_5_CLASS = "CControl5SynopticItemController";
constexpr const char* ZKAVO_CONTROL_9_CLASS = "CZKavoControl9SynopticItemController";
constexpr const char* CONTROL_DANTE_CLASS = "CControlDanteSynopticItemController";
}

void ControlItemBuilders::Register(CSystemTimer* timers)
{
    ProductItemCreators::RegisterBuilder(
        CONTROL_57C_CLASS, PlainBuilder<CControl57CSynopticItemController, CControl57CSynopticItemModel>());
    ProductItemCreators::RegisterBuilder(CONTROL_3_CLASS,
                                         PlainBuilder<CControl3SynopticItemController, CControl3SynopticItemModel>());
    ProductItemCreators::RegisterBuilder(CONTROL_5_CLASS,
                                         PlainBuilder<CControl5SynopticItemController, CControl5SynopticItemModel>());
    ProductItemCreators::RegisterBuilder(
        ZKAVO_CONTROL_9_CLASS, PlainBuilder<CZKavoControl9SynopticItemController, CZKavoControl9SynopticItemModel>());
    ProductItemCreators::RegisterBuilder(
        CONTROL_DANTE_CLASS, PlainBuilder<CControlDanteSynopticItemController, CControlDanteSynopticItemModel>());
    timers_adapter =
        std::make_unique<CSystemTimerControlTimers>(timers != nullptr ? timers : CSystemTimer::GetInstance());
    ControlItemServices::RegisterTimers(timers_adapter.get());
}

void ControlItemBuilders::Withdraw()
{
    for (const char* name :
         {CONTROL_57C_CLASS, CONTROL_3_CLASS, CONTROL_5_CLASS, ZKAVO_CONTROL_9_CLASS, CONTROL_DANTE_CLASS})
        ProductItemCreators::RegisterBuilder(name, ProductItemCreators::BUILDER());
    ControlItemServices::RegisterTimers(nullptr);
    timers_adapter.reset();
}
