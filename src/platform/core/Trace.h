#pragma once
// The run trace: one JSON object per line, {"t": game seconds, "f": frame, "ev": name, ...}.
//   Trace::Event("bone_break", "bone", "Skull", "amount", 125);
// Fields come as name/value pairs. With no trace open the call returns before building anything.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace rd {

class Trace {
public:
    /// Opens (truncates) the trace file; false when it cannot be written.
    static bool Open(const std::string& path);
    /// Closes the file; false when any write to it failed (see Error).
    static bool Close();
    /// Why the first failed write failed; empty when none has.
    static const std::string& Error() { return s_error; }
    static bool IsOpen() { return s_file != nullptr; }

    template <class... Fields>
    static void Event(const char* name, Fields&&... fields) {
        static_assert(sizeof...(Fields) % 2 == 0, "fields come as name/value pairs");
        if (!s_file) return;
        nlohmann::ordered_json line = Header(name);
        AddFields(line, std::forward<Fields>(fields)...);
        Write(line);
    }
    /// Writes buffered lines out (called once a frame).
    static void Flush();

private:
    static nlohmann::ordered_json Header(const char* name);
    static void Write(const nlohmann::ordered_json& line);
    static void NoteFailure();
    static void AddFields(nlohmann::ordered_json&) {}
    template <class V, class... Rest>
    static void AddFields(nlohmann::ordered_json& line, const char* key, V&& value, Rest&&... rest) {
        line[key] = std::forward<V>(value);
        AddFields(line, std::forward<Rest>(rest)...);
    }
    static inline std::FILE* s_file = nullptr;
    static inline std::string s_error;
};

}  // namespace rd
