#pragma once

#include <QMap>
#include <QString>

// What each telemetry feature id of the devices' log flag tables stands for: its description
// (the cloud's label), unit and whether it is presented to the cloud. Three fixed tables,
// status, warning and error, built before the application starts and only read afterwards.
struct TELEMETRY_FEATURES
{
    QString Description;
    QString Udm;
    bool Enabled = false;

    static QMap<int, TELEMETRY_FEATURES> FillTelemetryStatusFeaturesMap();
    static QMap<int, TELEMETRY_FEATURES> FillTelemetryWarningFeaturesMap();
    static QMap<int, TELEMETRY_FEATURES> FillTelemetryErrorFeaturesMap();

    static const QMap<int, TELEMETRY_FEATURES> Telemetry_Status_Features_Map;
    static const QMap<int, TELEMETRY_FEATURES> Telemetry_Warning_Features_Map;
    static const QMap<int, TELEMETRY_FEATURES> Telemetry_Error_Features_Map;

    // The tables by telemetry category: 0 status, 1 warning, 2 error (parameter type 7000 + 1000 c).
    static constexpr int CATEGORY_COUNT = 3;
    static const QMap<int, TELEMETRY_FEATURES>* const Telemetry_Features_Maps[CATEGORY_COUNT];
};
