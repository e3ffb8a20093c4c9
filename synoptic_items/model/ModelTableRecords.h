#pragma once

// Rows of a device model's own tables, which its controller hands to the device item.

#include <QString>

// One entry of a model's warning or error table (status bit to its message text).
class CWarningErrorLogConfigurationRecord
{
public:
    CWarningErrorLogConfigurationRecord() = default;
    explicit CWarningErrorLogConfigurationRecord(const QString& text) : _Text(text) {}

    QString GetText() const { return _Text; }

private:
    QString _Text;
};

// One entry of a model's telemetry log flag table (flag bit mask to its feature id, a key of the
// telemetry feature table of the same category).
class CTelemetryFlagRecord
{
public:
    CTelemetryFlagRecord() = default;
    explicit CTelemetryFlagRecord(int feature_id) : _Feature_Id(feature_id) {}

    int GetFeatureId() const { return _Feature_Id; }

private:
    int _Feature_Id = 0;
};
