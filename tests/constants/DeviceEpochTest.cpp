#include "constants/DeviceEpoch.h"

#include <QTimeZone>

#include <gtest/gtest.h>

TEST(DeviceEpoch, CountsSecondsFromTheStartOf2000Utc)
{
    EXPECT_EQ(DEVICE_EPOCH_DATE_TIME.timeSpec(), Qt::UTC);
    EXPECT_EQ(DEVICE_EPOCH_DATE_TIME.offsetFromUtc(), 0);
    EXPECT_EQ(DEVICE_EPOCH_DATE_TIME.toString(Qt::ISODateWithMs), "2000-01-01T00:00:00.000Z");

    EXPECT_EQ(DeviceSecondsToDateTime(0), DEVICE_EPOCH_DATE_TIME);
    EXPECT_EQ(DeviceSecondsToDateTime(86400).toString(Qt::ISODate), "2000-01-02T00:00:00Z");
    EXPECT_EQ(DeviceSecondsToDateTime(86400, 250).toString(Qt::ISODateWithMs), "2000-01-02T00:00:00.250Z");
    // The largest unsigned 32-bit count is still a valid date.
    EXPECT_EQ(DeviceSecondsToDateTime(0xFFFFFFFFLL).toString(Qt::ISODate), "2136-02-07T06:28:15Z");
}

TEST(DeviceEpoch, ConversionsUseTheInstantNotTheWallClock)
{
    const QDateTime utc(QDate(2024, 2, 29), QTime(12, 30, 5), Qt::UTC);
    const qint64 count = DateTimeToDeviceSeconds(utc);
    EXPECT_EQ(DeviceSecondsToDateTime(count), utc);
    // The same instant written with another offset gives the same count.
    EXPECT_EQ(DateTimeToDeviceSeconds(utc.toOffsetFromUtc(7200)), count);
    EXPECT_EQ(DateTimeToDeviceSeconds(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC)), -1);
}

TEST(DeviceEpoch, LocalWallClockCountAddsTheOffset)
{
    // 01:00 at UTC+1 is the epoch instant; the device is given 01:00 on its own clock.
    const QDateTime plus_one(QDate(2000, 1, 1), QTime(1, 0, 0), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(LocalTimeToDeviceSeconds(plus_one), 3600);
    const QDateTime minus_five(QDate(2000, 1, 1), QTime(0, 0, 0), Qt::OffsetFromUTC, -5 * 3600);
    EXPECT_EQ(LocalTimeToDeviceSeconds(minus_five), 0);
    const QDateTime utc(QDate(2000, 1, 1), QTime(0, 0, 10), Qt::UTC);
    EXPECT_EQ(LocalTimeToDeviceSeconds(utc), 10);
}
