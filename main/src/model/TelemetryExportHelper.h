#pragma once

#include "utility/LogRecord.h"

#include <cstdint>
#include <vector>

// The buffer in which a device item collects its device's log records while it downloads them
// one by one, with where the finished export goes and whether the user asked to stop.
// Event-loop thread only.
class CTelemetryExportHelper
{
public:
    enum StartingPoint : int32_t
    {
        TO_FILE = 0,  // a file in the device-log folder
        TO_CLOUD = 1, // the cloud, when the item's cloud sending is enabled
        UNDEF = 2     // no destination chosen yet
    };

    void CleanLogVector() { _Records.clear(); }
    void AppendRecord(const LOG_RECORD& record) { _Records.push_back(record); }
    // A copy of the record at that position; a zeroed record for a position out of range.
    LOG_RECORD GetRecordAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < _Records.size() ? _Records[static_cast<size_t>(index)]
                                                                          : LOG_RECORD{};
    }
    int GetRecordVectorSize() const { return static_cast<int>(_Records.size()); }
    const std::vector<LOG_RECORD>& GetRecordVector() const { return _Records; }
    void SetStartingPoint(StartingPoint point) { _Starting_Point = point; }
    StartingPoint GetStartingPoint() const { return _Starting_Point; }
    void SetRequestStopAction(bool stop) { _Request_Stop = stop; }
    bool GetRequestStopAction() const { return _Request_Stop; }

private:
    std::vector<LOG_RECORD> _Records;
    StartingPoint _Starting_Point = UNDEF;
    bool _Request_Stop = false;
};
