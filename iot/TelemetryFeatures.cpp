#include "iot/TelemetryFeatures.h"

namespace
{
// One table: the descriptions in key order from 1; an empty one is a disabled row.
QMap<int, TELEMETRY_FEATURES> Fill(QMap<int, TELEMETRY_FEATURES>& table, std::initializer_list<const char*> rows)
{
    int key = 1;
    for (const char* description : rows)
    {
        TELEMETRY_FEATURES feature;
        feature.Description = QString::fromUtf8(description);
        feature.Udm = QString();
        feature.Enabled = !feature.Description.isEmpty();
        table.insert(key++, feature);
    }
    return table;
}
}

QMap<int, TELEMETRY_FEATURES> TELEMETRY_FEATURES::FillTelemetryStatusFeaturesMap()
{
    static QMap<int, TELEMETRY_FEATURES> table;
    return Fill(table, {
                           "Mute Ampli1 CH2",     // 1
                           "Mute Ampli1 CH1",     // 2
                           "Mute Ampli2",         // 3
                           "Mute Ampli1 CH1",     // 4
                           "Mute Ampli2 LF",      // 5
                           "Mute Ampli1 HF",      // 6
                           "Mute Ampli1 LF",      // 7
                           "",                    // 8
                           "",                    // 9
                           "",                    // 10
                           "Limiter CH3",         // 11
                           "Signal CH3",          // 12
                           "Limiter CH2",         // 13
                           "Signal CH2",          // 14
                           "Limiter CH1",         // 15
                           "Mute Ampli1 MF",      // 16
                           "Digital Audio Input", // 17
                           "",                    // 18
                           "Mute Ampli1",         // 19
                           "",                    // 20
                           "",                    // 21
                           "",                    // 22
                           "Digital Audio CHA",   // 23
                           "",                    // 24
                           "",                    // 25
                           "",                    // 26
                           "",                    // 27
                           "Mute Ampli2 CH1",     // 28
                           "Mute Ampli1 CH2",     // 29
                           "Mute Ampli1 CH1",     // 30
                           "Mute Ampli2 CH2",     // 31
                           "USB Connection",      // 32
                           "Comp OUT4",           // 33
                           "Mute Ampli2 MF",      // 34
                           "Mute Ampli1 HF",      // 35
                           "Comp OUT2",           // 36
                           "Signal OUT3",         // 37
                           "",                    // 38
                           "Standby",             // 39
                           "Comp OUT3",           // 40
                           "Digital Audio CHC",   // 41
                           "Comp OUT",            // 42
                           "System Started",      // 43
                           "Signal OUT1",         // 44
                           "Low Power Status",    // 45
                           "System Remote EQ",    // 46
                           "System Running OK",   // 47
                           "USB Connection",      // 48
                           "Mute Ampli1 LF",      // 49
                           "Signal OUT2",         // 50
                           "",                    // 51
                           "",                    // 52
                           "",                    // 53
                           "",                    // 54
                           "Mute Ampli1 Sub",     // 55
                           "Signal",              // 56
                           "Remote connection",   // 57
                           "Signal OUT4",         // 58
                           "",                    // 59
                           "Signal CH1",          // 60
                           "Mute Ampli2 LF",      // 61
                           "System Compressor",   // 62
                           "Mute Xover",          // 63
                           "",                    // 64
                           "Sys Error",           // 65
                           "",                    // 66
                           "Digital Audio CHB",   // 67
                           "Comp OUT1",           // 68
                           "",                    // 69
                           "",                    // 70
                       });
}

QMap<int, TELEMETRY_FEATURES> TELEMETRY_FEATURES::FillTelemetryWarningFeaturesMap()
{
    static QMap<int, TELEMETRY_FEATURES> table;
    return Fill(table, {
                           "Warning Ampli1 CH4",                   // 1
                           "Warning Fault Ampli1",                 // 2
                           "Warning Communication Amp1",           // 3
                           "Warning Over Current Amp2",            // 4
                           "Warning Over Voltage Amp2",            // 5
                           "Warning Fault Amp1 CH2",               // 6
                           "Warning Sense AC",                     // 7
                           "Warning Init Led Driver",              // 8
                           "Warning Init NFC Transceiver",         // 9
                           "Warning Init Eeprom",                  // 10
                           "Warning Init Ext Flash",               // 11
                           "Warning Init GPO",                     // 12
                           "Warning Init NFC Eeprom",              // 13
                           "Dante Input Lost",                     // 14
                           "Warning Fault Amp1 CH1",               // 15
                           "Warning Init Dante External GPIO",     // 16
                           "Warning Fault Amp2 CH2",               // 17
                           "Warning Init Serial Bridge 0",         // 18
                           "Warning Over Voltage Amp1",            // 19
                           "Warning Ampli1 CH1",                   // 20
                           "Warning Sense AC",                     // 21
                           "Warning Init KIVon",                   // 22
                           "Warning Ampli Fault",                  // 23
                           "Warning Ampli1 CH2",                   // 24
                           "Warning Master Disconnected",          // 25
                           "Warning Fault Amp2 CH1",               // 26
                           "Dante Input4 Not Linked",              // 27
                           "Dante Input3 Not Linked",              // 28
                           "Dante Input2 Not Linked",              // 29
                           "Warning Over Current Amp1",            // 30
                           "Input4 Not Linked",                    // 31
                           "Warning Init Accelerometer",           // 32
                           "Input1 Not Linked",                    // 33
                           "Input2 Not Linked",                    // 34
                           "Warning Slave Disconnected",           // 35
                           "Warning Sense AC Amp2",                // 36
                           "Dante Input1 Not Linked",              // 37
                           "Warning Init Dante Ultimo",            // 38
                           "Warning Init ADC0",                    // 39
                           "Input3 Not Linked",                    // 40
                           "Warning Init External ADC",            // 41
                           "Warning Init Ultimo External GPIO",    // 42
                           "Warning Fault Ampli3",                 // 43
                           "Warning Init Switch I2C",              // 44
                           "Warning Sense AC Amp1",                // 45
                           "Warning Init External GPIO",           // 46
                           "Warning Init External Flash",          // 47
                           "Warning Init External Led Driver",     // 48
                           "Warning Fault Ampli2",                 // 49
                           "Warning Ampli1 CH3",                   // 50
                           "Warning Temperature Second Threshold", // 51
                           "Warning Init Flash Led",               // 52
                           "Warning Ampli1 CH1-CH2",               // 53
                           "Warning Temperature First Threshold",  // 54
                           "Warning Init Y4Lor",                   // 55
                           "Y4Lor Input 1-2 Lost",                 // 56
                           "Y4Lor Input 3-4 Lost",                 // 57
                           "Device Coupled Lost",                  // 58
                       });
}

QMap<int, TELEMETRY_FEATURES> TELEMETRY_FEATURES::FillTelemetryErrorFeaturesMap()
{
    static QMap<int, TELEMETRY_FEATURES> table;
    return Fill(table, {
                           "Error DSP",                 // 1
                           "Error Init DAC",            // 2
                           "Error Init External Delay", // 3
                           "Error DSP",                 // 4
                           "Error Init External Clock", // 5
                           "Error IR PT",               // 6
                           "Error Sense AC Backup",     // 7
                           "Error Ampli Fault",         // 8
                           "Error Init DAC1",           // 9
                           "Error Init DAC0",           // 10
                           "Error Sense AC",            // 11
                           "Error Sys Panic",           // 12
                           "Error Init DSP",            // 13
                       });
}

const QMap<int, TELEMETRY_FEATURES> TELEMETRY_FEATURES::Telemetry_Status_Features_Map =
    TELEMETRY_FEATURES::FillTelemetryStatusFeaturesMap();
const QMap<int, TELEMETRY_FEATURES> TELEMETRY_FEATURES::Telemetry_Warning_Features_Map =
    TELEMETRY_FEATURES::FillTelemetryWarningFeaturesMap();
const QMap<int, TELEMETRY_FEATURES> TELEMETRY_FEATURES::Telemetry_Error_Features_Map =
    TELEMETRY_FEATURES::FillTelemetryErrorFeaturesMap();
const QMap<int, TELEMETRY_FEATURES>* const TELEMETRY_FEATURES::Telemetry_Features_Maps[CATEGORY_COUNT] = {
    &TELEMETRY_FEATURES::Telemetry_Status_Features_Map, &TELEMETRY_FEATURES::Telemetry_Warning_Features_Map,
    &TELEMETRY_FEATURES::Telemetry_Error_Features_Map};
