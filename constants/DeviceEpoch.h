#pragma once

// Devices count date and time, and stamp their log records, in seconds from this instant.

#include <QDate>
#include <QDateTime>
#include <QTime>

inline const QDateTime DEVICE_EPOCH_DATE_TIME = QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 0), Qt::UTC);

// The instant (UTC) of a device count, with the milliseconds a log record may add.
inline QDateTime DeviceSecondsToDateTime(qint64 seconds, qint64 milliseconds = 0)
{
    return DEVICE_EPOCH_DATE_TIME.addSecs(seconds).addMSecs(milliseconds);
}

// Whole seconds from the epoch to the instant (negative before it).
inline qint64 DateTimeToDeviceSeconds(const QDateTime& instant)
{
    return DEVICE_EPOCH_DATE_TIME.secsTo(instant);
}

// The wall-clock time of the given moment as a device count: devices keep local time, so the
// moment's offset from UTC is added.
inline qint64 LocalTimeToDeviceSeconds(const QDateTime& now)
{
    return DateTimeToDeviceSeconds(now) + now.offsetFromUtc();
}
