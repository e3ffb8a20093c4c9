#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "main/src/controller/MeterController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

namespace Ui
{
class CTemperatureDetailSynopticItemView;
class CControlTemperatureDetailSynopticItemView;
class CAudioTemperatureDetailSynopticItemView;
}

// One labelled temperature meter, filled by its owner.
class CTemperatureDetailSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CTemperatureDetailSynopticItemView(QWidget* parent, const QSharedPointer<CMeterController>& meter_controller);
    void SetTemperatureMeterValue(double value);
    void SetTemperatureLabel(const QString& text);
    void UpdateView();

private:
    QSharedPointer<Ui::CTemperatureDetailSynopticItemView> _Ui;
    QSharedPointer<CMeterController> _Meter_Controller;
};

// The temperature strip of a device: its hottest amplifier temperature as a percentage of its
// limit on a COLD … HOT scale ("C" … "H" when compact). FORM is the strip's own form.
template <class FORM>
class CDeviceTemperatureStrip : public CCustomWidget, public CItemViewInterface
{
public:
    CDeviceTemperatureStrip(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    void ManageRefreshRealTimeData() override;
    CTemperatureDetailSynopticItemView* GetTemperatureView() const { return _Temperature_View; }
    const QSharedPointer<CMeterController>& GetMeterController() const { return _Meter_Controller; }

private:
    void CreateSpecificTemperatureMeters();

    QSharedPointer<FORM> _Ui;
    QSharedPointer<CCommDeviceSynopticItemController> _Controller;
    QSharedPointer<CMeterController> _Meter_Controller;
    CTemperatureDetailSynopticItemView* _Temperature_View = nullptr;
};

class CControlTemperatureDetailSynopticItemView
    : public CDeviceTemperatureStrip<Ui::CControlTemperatureDetailSynopticItemView>
{
    Q_OBJECT

public:
    using CDeviceTemperatureStrip::CDeviceTemperatureStrip;
};

class CAudioTemperatureDetailSynopticItemView
    : public CDeviceTemperatureStrip<Ui::CAudioTemperatureDetailSynopticItemView>
{
    Q_OBJECT

public:
    using CDeviceTemperatureStrip::CDeviceTemperatureStrip;
};
