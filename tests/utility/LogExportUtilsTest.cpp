#include "utility/LogExportUtils.h"

#include "tests/support/AssertExpectation.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::string Date(unsigned int seconds)
{
    DATE_TIME d{};
    CLogExportUtils::GetInstance()->date_time_from_seconds(seconds, &d);
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u %02u:%02u:%02u", unsigned(d.day), unsigned(d.month),
                  unsigned(d.year), unsigned(d.hour), unsigned(d.minute), unsigned(d.second));
    return text;
}

LOG_RECORD Record(int16_t number, uint32_t time, uint32_t operating, const char* text)
{
    LOG_RECORD r{};
    r.record_number = number;
    r.time = time;
    r.operating_time = operating;
    std::strncpy(r.text, text, sizeof r.text);
    return r;
}
}

TEST(LogExportUtilsTest, CalendarBreakdown)
{
    struct Case
    {
        unsigned int seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "01/01/2000 00:00:00"},           {86399, "01/01/2000 23:59:59"},
        {5097600, "29/02/2000 00:00:00"},     {5184000, "01/03/2000 00:00:00"},
        {31622400, "01/01/2001 00:00:00"}, // 2000 has 366 days
        {762525015, "29/02/2024 12:30:15"},   {789004799, "31/12/2024 23:59:59"},
        {3155759999u, "31/12/2099 23:59:59"}, {3155760000u, "31/12/2099 23:59:59"},
        {4294967295u, "31/12/2099 23:59:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date(c.seconds), c.text) << c.seconds;
}

TEST(LogExportUtilsTest, BreakdownAgreesWithQtCalendar)
{
    const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    for (unsigned int s = 0; s < 3155760000u; s += 7919u * 3607u)
    {
        const QDateTime t = epoch.addSecs(s);
        EXPECT_EQ(Date(s), t.toString("dd/MM/yyyy hh:mm:ss").toStdString()) << s;
    }
}

TEST(LogExportUtilsTest, LineFormats)
{
    const LOG_RECORD r = Record(42, 762525015, 3725, "Amplifier overheat");
    char line[1024];
    CLogExportUtils::GetInstance()->format_log(&r, line, sizeof line);
    EXPECT_STREQ(line, "29/02/2024 12:30:15 - 000001:02 - Amplifier overheat");
    const int length = CLogExportUtils::GetInstance()->format_log_full(&r, line, sizeof line);
    EXPECT_STREQ(line, "000000042. 29/02/2024 12:30:15 - 000001:02:05 - Amplifier overheat");
    EXPECT_EQ(length, int(std::strlen(line)));
}

TEST(LogExportUtilsTest, TextIsCutAndSmallBuffersEndWithZero)
{
    LOG_RECORD r = Record(1, 0, 0, "");
    std::memset(r.text, 'x', sizeof r.text); // 54 characters, no zero byte
    char line[1024];
    CLogExportUtils::GetInstance()->format_log(&r, line, sizeof line);
    EXPECT_EQ(std::string(line), "01/01/2000 00:00:00 - 000000:00 - " + std::string(51, 'x'));

    char small[16];
    std::memset(small, '#', sizeof small);
    CLogExportUtils::GetInstance()->format_log(&r, small, 10);
    EXPECT_STREQ(small, "01/01/200");
    EXPECT_EQ(small[10], '#');

    const int full = CLogExportUtils::GetInstance()->format_log_full(&r, small, 10);
    EXPECT_STREQ(small, "000000001");
    EXPECT_EQ(full, int(std::string("000000001. 01/01/2000 00:00:00 - 000000:00:00 - ").size() + 51));
}

TEST(LogExportUtilsTest, UnixTime)
{
    auto* u = CLogExportUtils::GetInstance();
    EXPECT_EQ(u->SecondsFrom2000ToEpoch(0), 0u);
    EXPECT_EQ(u->SecondsFrom2000ToEpoch(315619200u), 0u);
    EXPECT_EQ(u->SecondsFrom2000ToEpoch(315619201u), 1262304001u);
    EXPECT_EQ(u->SecondsFrom2000ToEpoch(4294967295u), 4294967295u + 946684800u); // 32-bit wrap
}

TEST(LogExportUtilsTest, MissingArgumentsAreReported)
{
    const LOG_RECORD r = Record(1, 0, 0, "x");
    char line[8] = "keep";
    {
        vktest::CExpectAssert expect("size > 0");
        CLogExportUtils::GetInstance()->format_log(&r, line, 0);
    }
    {
        vktest::CExpectAssert expect("record != nullptr");
        EXPECT_EQ(CLogExportUtils::GetInstance()->format_log_full(nullptr, line, sizeof line), 0);
    }
    EXPECT_STREQ(line, "keep");
    vktest::CExpectAssert expect("date_time != NULL");
    CLogExportUtils::GetInstance()->date_time_from_seconds(0, nullptr);
}
