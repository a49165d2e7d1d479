/*
 * Writes the trace as one JSON object per line and remembers the first write, flush or close
 * failure until the next Open. Header starts a line with time, frame and event name; Write appends
 * it to the file.
 */
#include "platform/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Time.h"

namespace rd {

bool Trace::Open(const std::string& path) {
    Close();
    s_error.clear();
    s_file = std::fopen(path.c_str(), "w");
    return s_file != nullptr;
}

void Trace::NoteFailure() {
    if (s_error.empty()) s_error = std::strerror(errno);
}

// The result covers earlier writes and flushes too. Closing can itself fail, since it writes out
// buffered data.
bool Trace::Close() {
    if (!s_file) return s_error.empty();
    if (std::fclose(s_file) != 0) NoteFailure();
    s_file = nullptr;
    return s_error.empty();
}

void Trace::Flush() {
    if (s_file && std::fflush(s_file) != 0) NoteFailure();
}

nlohmann::ordered_json Trace::Header(const char* name) {
    nlohmann::ordered_json line;
    // Rounded to the microsecond so traces stay readable and stable across runs.
    line["t"] = double(int64_t(Time::timeAsDouble() * 1e6 + 0.5)) / 1e6;
    line["f"] = Time::frameCount();
    line["ev"] = name;
    return line;
}

// Needs an open file. Invalid UTF-8 in a string is replaced, where the default would throw.
void Trace::Write(const nlohmann::ordered_json& line) {
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    if (std::fwrite(text.data(), 1, text.size(), s_file) != text.size()) NoteFailure();
}

}  // namespace rd
