#pragma once
// The engine's log: three levels on spdlog. Warnings and errors are also written to the trace.
// Tests capture records with LogCapture.
#include <string>
#include <string_view>
#include <vector>

namespace rd {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    /// Console output on or off (records still reach captures and the trace).
    static void SetConsole(bool enabled);
    static void SetConsoleLevel(LogLevel minimum);
};

struct LogRecord {
    LogLevel level;
    std::string message;
    /// Set once a test has looked the record up (Count, Contains, CountLevel): a record a test
    /// asserts on is one it expected.
    mutable bool checked = false;
};

/// Collects every record logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return m_records; }
    /// Number of records of that level with exactly this message.
    int Count(LogLevel level, std::string_view message) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int CountLevel(LogLevel level) const;
    void Clear() { m_records.clear(); }

private:
    friend class Log;
    std::vector<LogRecord> m_records;
};

}  // namespace rd
