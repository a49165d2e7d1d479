/*
 * Supplies the current time, real or pinned, and converts between time points and local calendar
 * fields. Make is the shared way back from fields to a time point, used by Parse and StartOfDay. A
 * live reading drops the fraction of a second, which the text form could not hold.
 */
#include "platform/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace rd {

DateTime Clock::Now() {
    if (s_override) return *s_override;
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

void Clock::SetOverride(std::optional<DateTime> now) {
    s_override = now;
}

void Clock::Advance(std::chrono::seconds by) {
    // This pins the clock even if it was running: it then stands still until it is advanced again
    // or released.
    s_override = Now() + by;
}

std::string Clock::Format(DateTime time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

DateTime Clock::Make(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    // The tm fields count years from 1900 and months from 0, so December 2026 becomes 126 and 11.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value leaves mktime to work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::optional<DateTime> Clock::Parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // Exactly six fields must match: any character after the seconds fills tail and makes seven.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    // A time point counts nanoseconds from 1970 and ends in 2262; years past that would overflow.
    if (y < 1970 || y > 2200 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

int Clock::DayOfMonth(DateTime time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_mday;
}

DateTime Clock::StartOfDay(DateTime time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Rebuilding from the date, instead of subtracting the elapsed hours, also holds on days when
    // the clocks change.
    return Make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace rd
