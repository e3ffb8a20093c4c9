#pragma once

#include "utility/LogRecord.h"

#include <QObject>

// Device log export: one text line per device log record, device times as calendar fields
// and as Unix time. Stateless; callable from any thread.
class CLogExportUtils : public QObject
{
public:
    static CLogExportUtils* GetInstance();

    void date_time_from_seconds(unsigned int seconds, DATE_TIME* date_time) const;
    // "dd/MM/yyyy hh:mm:ss - hhhhhh:mm - text", cut to size - 1 characters.
    void format_log(const LOG_RECORD* record, char* buffer, unsigned int size) const;
    // "nnnnnnnnn. dd/MM/yyyy hh:mm:ss - hhhhhh:mm:ss - text"; returns the uncut length.
    int format_log_full(const LOG_RECORD* record, char* buffer, unsigned int size) const;
    // Unix time of a device time; 0 for device times up to 2010-01-01 00:00:00 (clock never set).
    unsigned int SecondsFrom2000ToEpoch(unsigned int seconds) const;

private:
    CLogExportUtils() = default;
};
