/*
 * Sends each message to three places: the live captures, the trace and the console. Captures
 * receive every level, the trace takes warnings and errors while it is open, and only the console
 * obeys the on/off switch and the minimum level. All of this shares one lazily made state, which
 * the level setters change and which captures join and leave as they are made and destroyed.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "platform/core/Trace.h"

namespace rd {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    bool console = true;
    LogLevel minimum = LogLevel::Info;
    std::vector<LogCapture*> captures;
};

// The logger is made once, on first use; spdlog throws if the same logger name is registered
// twice.
LogState& State() {
    static LogState s;
    if (!s.logger) {
        s.logger = spdlog::stderr_color_mt("ragdrop");
        s.logger->set_pattern("[%l] %v");
        // Our own minimum filters; spdlog passes everything it is given.
        s.logger->set_level(spdlog::level::trace);
    }
    return s;
}

}  // namespace

void Log::Trace(std::string_view message) {
    Write(LogLevel::Trace, message);
}
void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // Comes before the console filter, so a capture sees messages that are never printed.
    for (LogCapture* c : s.captures) c->m_records.push_back({level, std::string(message)});
    if (level >= LogLevel::Warning && Trace::IsOpen())
        Trace::Event("log", "level", level == LogLevel::Warning ? "warning" : "error", "msg",
                     std::string(message));
    if (!s.console || int(level) < int(s.minimum)) return;
    switch (level) {
        case LogLevel::Trace:
            s.logger->trace(message);
            break;
        case LogLevel::Debug:
            s.logger->debug(message);
            break;
        case LogLevel::Info:
            s.logger->info(message);
            break;
        case LogLevel::Warning:
            s.logger->warn(message);
            break;
        case LogLevel::Error:
            s.logger->error(message);
            break;
    }
}

void Log::SetConsole(bool enabled) {
    State().console = enabled;
}
void Log::SetConsoleLevel(LogLevel minimum) {
    State().minimum = minimum;
}

bool Log::SetConsoleLevel(std::string_view name) {
    // spdlog's "critical" has no level of its own here and maps to Error.
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"trace", LogLevel::Trace},  {"debug", LogLevel::Debug},     {"info", LogLevel::Info},
        {"warn", LogLevel::Warning}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error},
        {"err", LogLevel::Error},    {"critical", LogLevel::Error}};
    // Leaves the minimum level as it was; naming a level later turns the console back on.
    if (name == "off") {
        SetConsole(false);
        return true;
    }
    for (const auto& [text, level] : kNames) {
        if (name != text) continue;
        SetConsole(true);
        SetConsoleLevel(level);
        return true;
    }
    return false;
}

// Reads a comma-separated list in which the last matching entry wins. With
// "warn,ragdrop=debug,net=trace", global becomes "warn", ours becomes "debug" and the net entry is
// ignored, so the console shows Debug and up.
bool Log::SetConsoleLevelFromEnv(std::string_view value) {
    std::string_view global, ours;
    while (!value.empty()) {
        size_t comma = value.find(',');
        std::string_view entry = value.substr(0, comma);
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos)
            global = entry;
        else if (entry.substr(0, eq) == "ragdrop")
            ours = entry.substr(eq + 1);
    }
    // An unknown name falls through to the global level: "warn,ragdrop=loud" gives Warning. False
    // means neither was usable and the settings are unchanged.
    if (!ours.empty() && SetConsoleLevel(ours)) return true;
    return !global.empty() && SetConsoleLevel(global);
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}
LogCapture::~LogCapture() {
    // The state holds plain pointers, so a capture must leave the list before its memory goes.
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Needs the whole text to match, where Contains accepts a fragment. Matching records are marked as
// checked even though the method is const.
int LogCapture::Count(LogLevel level, std::string_view message) const {
    int n = 0;
    for (const LogRecord& r : m_records)
        if (r.level == level && r.message == message) {
            r.checked = true;
            ++n;
        }
    return n;
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    bool found = false;
    for (const LogRecord& r : m_records)
        if (r.level == level && r.message.find(fragment) != std::string::npos) {
            r.checked = true;
            // The scan goes on after a hit so that every matching record gets marked, not just the
            // first.
            found = true;
        }
    return found;
}
int LogCapture::CountLevel(LogLevel level) const {
    int n = 0;
    for (const LogRecord& r : m_records)
        if (r.level == level) {
            r.checked = true;
            ++n;
        }
    return n;
}

}  // namespace rd
