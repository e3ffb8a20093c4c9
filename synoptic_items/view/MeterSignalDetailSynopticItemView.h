#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "main/src/controller/MeterController.h"
#include "main/src/view/CustomControl/Leds.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include <QHash>
#include <QList>

namespace Ui
{
class CMeterSignalDetailSynopticItemView;
}

// A loudspeaker's input or output level with its scale: the input source's name over the input
// meter, the compression LED beside the output meter. A model whose table lacks what the strip
// reads shows not-supported, said once in the log.
class CMeterSignalDetailSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    static constexpr double METER_FLOOR_DB = -60.0;

    CMeterSignalDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);

    void Initialize() override;
    void ManageRefreshRealTimeData() override;
    void UpdateDynamicProperties() override;
    void InitSpecificMeter();
    double GetSpecificMeterValue();
    const QSharedPointer<CMeterController>& GetMeterController() const { return _Meter_Controller; }
    QString GetSourceText() const;
    bool IsSupported() const { return _Supported; }
    int GetMeterBlockId() const { return _Meter_Block_Id_List.value(0, INVALID_BLOCK_ID); }
    CCompBaseLed* GetCompressionLed() const;

private:
    void ManageProgrammaticallyViewCreation();
    void ManageCompressionLedInitialization();
    CStaticLabel* SourceLabel() const;
    // Shows not-supported in place of the meter; the reason is logged once per strip.
    void ShowNotSupported(const char* reason);

    QSharedPointer<Ui::CMeterSignalDetailSynopticItemView> _Ui;
    QSharedPointer<CAudioCommDeviceSynopticItemController> _Audio_Controller;
    QSharedPointer<CMeterController> _Meter_Controller;
    QList<int> _Meter_Block_Id_List;
    QHash<int, int> _Meter_Block_Id_Hash;
    QHash<int, int> _Comp_Block_Id_Hash;
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS _Curr_Detail_Visualization_Status = DETAIL_VISUALIZATION_UNDEF;
    bool _Supported = true;
};
