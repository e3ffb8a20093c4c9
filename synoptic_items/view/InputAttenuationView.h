#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "synoptic_items/view/InputAttenuationController.h"

namespace Ui
{
class CInputAttenuationView;
}

// A narrow vertical fader with its caption, kept at the device's input attenuation.
class CInputAttenuationView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CInputAttenuationView(const QSharedPointer<CInputAttenuationController>& controller, QWidget* parent);

    void Initialize() override;
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;
    void SetCaption(const QString& text);
    QString GetCaption() const;

private:
    void ManageSignalsToSlotsConnections();
    void ManageSliderInitialization();
    void ManageInputAttenuationDataUpdating();

    QSharedPointer<Ui::CInputAttenuationView> _Ui;
    QSharedPointer<CInputAttenuationController> _Input_Attenuation_Controller;
};
