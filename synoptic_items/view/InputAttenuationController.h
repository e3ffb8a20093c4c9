#pragma once

#include "main/src/controller/SliderController.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

#include <QObject>
#include <QSharedPointer>

// The input-attenuation fader of a loudspeaker: a slider over the item's local gain range whose
// user moves set the gain of the input-attenuation block.
class CInputAttenuationController : public QObject
{
    Q_OBJECT

public:
    explicit CInputAttenuationController(const QSharedPointer<CAudioCommDeviceSynopticItemController>& controller);

    void Initialize();
    const QSharedPointer<CSliderController>& GetSliderController() const { return _Slider_Controller; }
    int GetInputAttenuationBlockID() const;
    // The block's gain in dB.
    double GetInputAttenuationValue() const;

signals:
    void UpdateData(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);

public slots:
    void ManageSetInputAttenuation();

private:
    void ManageInputAttenuationControllerCreation();

    QSharedPointer<CAudioCommDeviceSynopticItemController> _Audio_Controller;
    QSharedPointer<CSliderController> _Slider_Controller;
};
