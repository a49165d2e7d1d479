#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/core/Trace.h"

namespace rd {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    bool console = true;
    LogLevel minimum = LogLevel::Info;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState s;
    if (!s.logger) {
        s.logger = spdlog::stderr_color_mt("ragdrop");
        s.logger->set_pattern("[%l] %v");
    }
    return s;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    for (LogCapture* c : s.captures) c->m_records.push_back({level, std::string(message)});
    if (level != LogLevel::Info && Trace::IsOpen())
        Trace::Event("log", "level", level == LogLevel::Warning ? "warning" : "error", "msg", std::string(message));
    if (!s.console || int(level) < int(s.minimum)) return;
    switch (level) {
        case LogLevel::Info: s.logger->info(message); break;
        case LogLevel::Warning: s.logger->warn(message); break;
        case LogLevel::Error: s.logger->error(message); break;
    }
}

void Log::SetConsole(bool enabled) { State().console = enabled; }
void Log::SetConsoleLevel(LogLevel minimum) { State().minimum = minimum; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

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
