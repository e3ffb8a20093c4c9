#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "main/src/view/CustomControl/BaseControls.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

namespace Ui
{
class CCompactButtonsDetailSynopticItemView;
class CIntermediateButtonsDetailSynopticItemView;
}

// Mute, solo and polarity of a loudspeaker's main block. A click only asks the controller; the
// buttons are rewritten from the controller's notices.
class CButtonsSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CButtonsSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    ~CButtonsSynopticItemView() override;

    void Initialize() override;
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;
    void AddDynamicProperties() override;
    void UpdateDynamicProperties() override { UpdateMainMuteDynamicProperty(); }
    CBaseButton* GetMuteButton() const { return _Mute_Button; }
    CBaseButton* GetSoloButton() const { return _Solo_Button; }
    CBaseButton* GetInvertPhaseButton() const { return _InvertPhase_Button; }

public slots:
    void ManageSetMainMute(bool value);
    void ManageSetMainSolo(bool value);
    void ManageSetInvertPhase(bool value);
    void ManageMuteValueChange(OBJECT_BLOCK_ID block_id, INTERACTION_TYPE interaction_type);
    void ManageSoloValueChange(OBJECT_BLOCK_ID block_id, INTERACTION_TYPE interaction_type);
    void ManageSynopticItemStatusChange();
    void ManageShowModeStatusChange(bool show_mode_status);

protected:
    virtual void InitializeButtons() = 0;
    virtual void ManageButtonsInitialization();
    virtual void ManageSignalsToSlotsConnections();
    void SetButtons(CBaseButton* mute, CBaseButton* solo, CBaseButton* invert_phase);

private:
    void ManageMainMuteButtonUpdating();
    void ManageMainSoloButtonUpdating();
    void ManageMainSoloButtonEnabling();
    void ManageInvertPhaseDataUpdating(int block_id);
    void ManageInvertPhaseButtonInitialization();
    void ManageInvertPhaseButtonEnabling();
    void UpdateMainMuteDynamicProperty();
    void RemoveDynamicProperties();
    int MainMuteBlock() const;

    CBaseButton* _Mute_Button = nullptr;
    CBaseButton* _Solo_Button = nullptr;
    CBaseButton* _InvertPhase_Button = nullptr;
    QSharedPointer<CAudioCommDeviceSynopticItemController> _Audio_Controller;
};

class CCompactButtonsDetailSynopticItemView : public CButtonsSynopticItemView
{
    Q_OBJECT

public:
    CCompactButtonsDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);

protected:
    void InitializeButtons() override;

private:
    QSharedPointer<Ui::CCompactButtonsDetailSynopticItemView> _Ui;
};

class CIntermediateButtonsDetailSynopticItemView : public CButtonsSynopticItemView
{
    Q_OBJECT

public:
    CIntermediateButtonsDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                               QWidget* parent);

protected:
    void InitializeButtons() override;

private:
    QSharedPointer<Ui::CIntermediateButtonsDetailSynopticItemView> _Ui;
};
