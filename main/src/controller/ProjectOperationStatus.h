#pragma once

#include "main/src/view/CustomControl/BaseControls.h"

class CSynopticItemsController;

// The project registry as the tool buttons see it: whether a control unit is busy and which items
// the project holds. Install puts it in place of any provider and relays the registry's refresh
// to the buttons; Uninstall withdraws it. Event-loop thread.
class CProjectOperationStatus : public CControlOperationStatus::IProvider
{
public:
    explicit CProjectOperationStatus(CSynopticItemsController* registry) : _Registry(registry) {}
    ~CProjectOperationStatus() override;

    void Install();
    void Uninstall();

    bool IsKivonControlOperationInProgress() const override;
    int GetSynopticItemsNumber() const override;
    int GetSynopticItemsNumberByItemProduct(quint32 product) const override;
    bool HasSynopticItemOfType(int item_type) const override;
    bool HasLoudspeakerWithBlockType(int block_type) const override;

private:
    CSynopticItemsController* const _Registry;
    QMetaObject::Connection _Relay;
};
