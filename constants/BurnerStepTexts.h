#pragma once

// Instruction texts of the manual steps of a USB bootloader update. A firmware package step
// may carry a key between "{" and "}"; the key is looked up here (exact, case-sensitive) and
// the placeholder replaced by the text. The keys are the packages' vocabulary, misspellings
// included. Built by inserting the pairs in this order: "resSetDspToService" comes twice and
// its second text replaces the first.

#include <QMap>
#include <QString>

inline const QMap<QString, QString> BURNER_STEP_TEXT_MAP = []
{
    QMap<QString, QString> map;
    map.insert(QStringLiteral("resEnsureDeviveTutnOff"), QStringLiteral("Ensure that device is turned off"));
    map.insert(QStringLiteral("resSetDspToService"),
               QStringLiteral("Set the rotary 'DSP Preset' device to position 'SERVICE'"));
    map.insert(QStringLiteral("resVerifyLimiterSignalLedsBlink"),
               QStringLiteral("Verify that the 'Limiter' and 'Signal' device led blink alternately"));
    map.insert(QStringLiteral("resClickBurnToUpdate"),
               QStringLiteral("Click the 'UPDATE' button to update the firmware inside the device"));
    map.insert(QStringLiteral("resEnsureDevicePcLink"),
               QStringLiteral("Ensure that device is disconnected from the PC"));
    map.insert(QStringLiteral("resBurn"), QStringLiteral("UPDATE"));
    map.insert(QStringLiteral("resClickXover"), QStringLiteral("Press 'Xover' (90Hz) button"));
    map.insert(QStringLiteral("resDeviceToPcLinkByUSB"), QStringLiteral("Connect the device to PC via USB"));
    map.insert(QStringLiteral("resWaitBootloaderView"),
               QStringLiteral("Wait for the display of the device shows the screen Bootloader"));
    map.insert(QStringLiteral("resVerifyRedLedBlink"),
               QStringLiteral("Ensure that 'Signal' device led green/red flashes alternately"));
    map.insert(QStringLiteral("resHoldDownEscAndMenu"),
               QStringLiteral("Hold down both the 'ESC' and 'MENU' device buttons"));
    map.insert(QStringLiteral("resHoldDownGoTo0"),
               QStringLiteral("Hold down the 'Go To 0' button on the device remote control"));
    map.insert(QStringLiteral("resHoldDownRotaryEncoder"),
               QStringLiteral("Hold down the 'Functions Control' device button"));
    map.insert(QStringLiteral("resHoldDownUpArrowAndEsc"),
               QStringLiteral("Hold down both the 'up arrow' and 'ESC' device buttons"));
    map.insert(QStringLiteral("resMuteProtLedsTurnOn"), QStringLiteral("and the 'Mute / Prot' device led is turn on"));
    map.insert(QStringLiteral("resPeakLedTurnOn"),
               QStringLiteral("Verify that the 'Peak' device led red blink alternately"));
    map.insert(QStringLiteral("resReleaseEscAndMenu"), QStringLiteral("Release the 'ESC' and 'MENU' device buttons"));
    map.insert(QStringLiteral("resReleaseGoTo0"),
               QStringLiteral("Release the 'Go To 0' button on the device remote control"));
    map.insert(QStringLiteral("resReleaseRotary"), QStringLiteral("Release the 'Functions Control' device button"));
    map.insert(QStringLiteral("resReleaseUpArrowAndEsc"),
               QStringLiteral("Release the 'up arrow' and 'ESC' device buttons"));
    map.insert(QStringLiteral("resSetDelayTo4_5"),
               QStringLiteral("Set the rotary 'SUB Delay' device to position '4.5' mSec"));
    map.insert(QStringLiteral("resSetDspTo9"), QStringLiteral("Set the rotary 'Preset DSP' device to position '9'"));
    map.insert(QStringLiteral("resSetRotaryToServie"),
               QStringLiteral("Set the device's rotary shown in the picture in 'Service / User' position"));
    map.insert(QStringLiteral("resSetDspToService"),
               QStringLiteral("Set the rotary 'DSP PRESET' device to position 'Service/User'"));
    map.insert(QStringLiteral("resSetXoverOutTo105"),
               QStringLiteral("Set the rotary 'Xover Out' device to position '105' Hz"));
    map.insert(QStringLiteral("resSetXoverOutTo120"),
               QStringLiteral("Set the rotary 'Xover Out' device to position '120' Hz"));
    map.insert(QStringLiteral("resTurnOnDevice"), QStringLiteral("Turn ON device"));
    map.insert(QStringLiteral("resDeviceNotDetectedVerifyDevice"),
               QStringLiteral("Device not detected. Verify that device is in bootloader mode!"));
    map.insert(QStringLiteral("resSetXoverOutToService"),
               QStringLiteral("Set the device's 'Xover Out' rotary in position 'Service/User'"));
    return map;
}();
