#include "utility/LogExportUtils.h"

#include "common/utils/DbgAssert.h"

#include <array>
#include <cstdio>

namespace
{
constexpr unsigned int SECONDS_PER_DAY = 86400;
constexpr unsigned int LAST_SECOND_OF_2099 = 3155759999u;
constexpr unsigned int UNSET_CLOCK_LIMIT = 315619201u; // 2010-01-01 00:00:01
constexpr unsigned int UNIX_TIME_OF_2000 = 946684800u;
constexpr int TEXT_CHARACTERS = 51;

// Every year from 2000 to 2099 that divides by 4 is a leap year.
constexpr bool IsLeap(unsigned int year)
{
    return year % 4 == 0;
}

constexpr std::array<unsigned int, 101> MakeYearStarts()
{
    std::array<unsigned int, 101> starts{};
    unsigned int seconds = 0;
    for (unsigned int i = 0; i < starts.size(); ++i)
    {
        starts[i] = seconds;
        seconds += (IsLeap(2000 + i) ? 366 : 365) * SECONDS_PER_DAY;
    }
    return starts;
}

constexpr std::array<unsigned int, 13> MakeMonthStarts(bool leap)
{
    const unsigned int days[12] = {31, leap ? 29u : 28u, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::array<unsigned int, 13> starts{};
    for (unsigned int i = 0; i < 12; ++i)
        starts[i + 1] = starts[i] + days[i] * SECONDS_PER_DAY;
    return starts;
}

template <size_t N>
constexpr std::array<unsigned int, N> MakeSteps(unsigned int step)
{
    std::array<unsigned int, N> starts{};
    for (unsigned int i = 0; i < N; ++i)
        starts[i] = i * step;
    return starts;
}

constexpr auto YEAR_STARTS = MakeYearStarts();
constexpr auto MONTH_STARTS_COMMON = MakeMonthStarts(false);
constexpr auto MONTH_STARTS_LEAP = MakeMonthStarts(true);
constexpr auto DAY_STARTS = MakeSteps<32>(SECONDS_PER_DAY);
constexpr auto HOUR_STARTS = MakeSteps<25>(3600);

static_assert(YEAR_STARTS[100] == LAST_SECOND_OF_2099 + 1, "the tables end with 2099");

// Index of the last entry not above value (the first entry is always 0).
template <size_t N>
unsigned int LastNotAbove(const std::array<unsigned int, N>& table, unsigned int value)
{
    unsigned int low = 0, high = N - 1;
    while (low < high)
    {
        const unsigned int middle = (low + high + 1) / 2;
        if (table[middle] <= value)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

bool CheckArguments(const LOG_RECORD* record, const char* buffer, unsigned int size)
{
    CASSERT(record != nullptr);
    CASSERT(buffer != nullptr);
    CASSERT(size > 0);
    return record != nullptr && buffer != nullptr && size > 0;
}
}

CLogExportUtils* CLogExportUtils::GetInstance()
{
    static CLogExportUtils instance;
    return &instance;
}

void CLogExportUtils::date_time_from_seconds(unsigned int seconds, DATE_TIME* date_time) const
{
    CASSERT(date_time != NULL);
    if (date_time == NULL)
        return;
    unsigned int rest = seconds > LAST_SECOND_OF_2099 ? LAST_SECOND_OF_2099 : seconds;

    const unsigned int year = LastNotAbove(YEAR_STARTS, rest);
    rest -= YEAR_STARTS[year];
    const auto& months = IsLeap(2000 + year) ? MONTH_STARTS_LEAP : MONTH_STARTS_COMMON;
    const unsigned int month = LastNotAbove(months, rest);
    rest -= months[month];
    const unsigned int day = LastNotAbove(DAY_STARTS, rest);
    rest -= DAY_STARTS[day];
    const unsigned int hour = LastNotAbove(HOUR_STARTS, rest);
    rest -= HOUR_STARTS[hour];

    date_time->year = static_cast<uint16_t>(2000 + year);
    date_time->month = static_cast<uint8_t>(month + 1);
    date_time->day = static_cast<uint8_t>(day + 1);
    date_time->hour = static_cast<uint8_t>(hour);
    date_time->minute = static_cast<uint8_t>(rest / 60);
    date_time->second = static_cast<uint8_t>(rest % 60);
}

void CLogExportUtils::format_log(const LOG_RECORD* record, char* buffer, unsigned int size) const
{
    if (!CheckArguments(record, buffer, size))
        return;
    DATE_TIME date{};
    date_time_from_seconds(record->time, &date);
    const unsigned int operating = record->operating_time;
    std::snprintf(buffer, size, "%02u/%02u/%04u %02u:%02u:%02u - %06u:%02u - %.*s", unsigned(date.day),
                  unsigned(date.month), unsigned(date.year), unsigned(date.hour), unsigned(date.minute),
                  unsigned(date.second), operating / 3600, (operating % 3600) / 60, TEXT_CHARACTERS, record->text);
}

int CLogExportUtils::format_log_full(const LOG_RECORD* record, char* buffer, unsigned int size) const
{
    if (!CheckArguments(record, buffer, size))
        return 0;
    DATE_TIME date{};
    date_time_from_seconds(record->time, &date);
    const unsigned int operating = record->operating_time;
    return std::snprintf(buffer, size, "%09u. %02u/%02u/%04u %02u:%02u:%02u - %06u:%02u:%02u - %.*s",
                         static_cast<unsigned int>(record->record_number), unsigned(date.day), unsigned(date.month),
                         unsigned(date.year), unsigned(date.hour), unsigned(date.minute), unsigned(date.second),
                         operating / 3600, (operating % 3600) / 60, operating % 60, TEXT_CHARACTERS, record->text);
}

unsigned int CLogExportUtils::SecondsFrom2000ToEpoch(unsigned int seconds) const
{
    if (seconds < UNSET_CLOCK_LIMIT)
        return 0;
    return seconds + UNIX_TIME_OF_2000;
}
