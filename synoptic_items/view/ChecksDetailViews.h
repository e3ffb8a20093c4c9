#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

namespace Ui
{
class CChecksDetailSynopticItemView;
}

// The checks strip: a test button and an identify button, shown as the device supports them and
// enabled while it is on line; the families decide what a click does.
class CChecksDetailSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CChecksDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    ~CChecksDetailSynopticItemView() override;

    void Initialize() override;
    void AddDynamicProperties() override;
    void UpdateDynamicProperties() override;
    QWidget* GetTestButton() const;
    QAbstractButton* GetIdentifyButton() const;

public slots:
    virtual void ManageTestManagementLaunch();
    virtual void ManageIdentifyManagementLaunch();

protected:
    virtual void ManageSignalsToSlotsConnections();
    virtual void ManageControlsInitialization();
    virtual void ManageIdentifyEnabling();
    virtual void ManageTestEnabling();
    bool IsTestSupported() const;
    bool IsIdentifySupported() const;

    QSharedPointer<Ui::CChecksDetailSynopticItemView> _Ui;
    QSharedPointer<CCommDeviceSynopticItemController> _Comm_Controller;

private:
    void ManageSynopticItemStatusChange();
    void ManageShowModeStatusChange(bool status);
    void ManageSpeakerTestStatusChange();
    void RemoveDynamicProperties();
};

// The loudspeaker's checks: the speaker test, and the identification LED as a toggle.
class CAudioChecksDetailSynopticItemView : public CChecksDetailSynopticItemView
{
    Q_OBJECT

public:
    CAudioChecksDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);

    void Initialize() override;
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;

public slots:
    void ManageTestManagementLaunch() override;
    void ManageIdentifyManagementLaunch() override;

protected:
    void ManageSignalsToSlotsConnections() override;
    void ManageControlsInitialization() override;

private:
    void ManageFlashLedDataUpdating();
    // The identification LED's block; false when the loudspeaker has none.
    bool FlashLedBlock(int& block_id) const;

    QSharedPointer<CAudioCommDeviceSynopticItemController> _Audio_Controller;
};
