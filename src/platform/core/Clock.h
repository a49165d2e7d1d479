#pragma once
// Local wall-clock time and its one text form, "2026-12-23 08:15:02" (ISO 8601, local time),
// written and parsed by the same code. Tests may pin the clock.
#include <chrono>
#include <optional>
#include <string>

namespace rd {

using DateTime = std::chrono::system_clock::time_point;

class Clock {
public:
    static DateTime Now();
    /// Pins Now() to a fixed time (tests); nullopt releases it.
    static void SetOverride(std::optional<DateTime> now);
    static void Advance(std::chrono::seconds by);

    static std::string Format(DateTime time);
    /// Nullopt when the text is not in the form Format writes.
    static std::optional<DateTime> Parse(const std::string& text);
    /// The local day of the month, 1 … 31.
    static int DayOfMonth(DateTime time);
    /// Midnight (local) of the day of `time`.
    static DateTime StartOfDay(DateTime time);
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

private:
    static inline std::optional<DateTime> s_override;
};

}  // namespace rd
