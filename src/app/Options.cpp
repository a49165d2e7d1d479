/*
 * Turns the command line into an Options value, or into one line of error text. ParseOptions walks
 * the arguments once, checking each value as it is taken, and then tests the combinations that
 * need the whole line to be known. The files named by --input and --replay are read and decoded
 * during that walk, so a bad one stops the program before a window or engine exists. Failure
 * travels as an empty optional, with the reason left in the caller's error string.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/Storage.h"

namespace rd {
namespace {

// The whole text has to be the number: "12x" stops before the end and is refused, as are an empty
// text, a leading space or a plus sign. A value too large for T sets ec, and an unsigned T also
// refuses "-1".
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The list is refused as a whole at the first bad entry, so callers get a complete script or
// nothing. An empty list is valid and gives no events.
std::optional<std::vector<ScriptedPointer>> LoadPointerScript(const std::string& path, std::string& error) {
    // Read whole first: a stream on a folder or an unreadable file fails inside the parser.
    std::string text, why;
    if (!Storage::Ops().Read(path, text, why)) {
        error = "option --input: cannot read '" + path + "': " + why;
        return std::nullopt;
    }
    // The last argument turns parser exceptions off; broken JSON comes back as a discarded value,
    // tested on the next line.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        error = "option --input: '" + path + "' is not a JSON list";
        return std::nullopt;
    }
    std::vector<ScriptedPointer> events;
    double last = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& e = json[i];
        // Returns nullopt so that a check can set the error and leave the function in one
        // statement. Entries are counted from 0, so the second one is reported as entry 1.
        auto fail = [&](const std::string& what) {
            error = "option --input: '" + path + "' entry " + std::to_string(i) + ": " + what;
            return std::nullopt;
        };
        if (!e.is_object()) return fail("expected an object");
        static constexpr std::pair<const char*, ScriptedPointer::Type> kTypes[] = {
            {"down", ScriptedPointer::Type::Down},
            {"move", ScriptedPointer::Type::Move},
            {"up", ScriptedPointer::Type::Up},
            {"focus_lost", ScriptedPointer::Type::FocusLost},
            {"focus_gained", ScriptedPointer::Type::FocusGained},
            {"minimize", ScriptedPointer::Type::Minimize},
            {"restore", ScriptedPointer::Type::Restore},
            {"back", ScriptedPointer::Type::Back},
            {"wheel", ScriptedPointer::Type::Wheel}};
        // A missing type, or one that is not a string, becomes empty text, which matches no name
        // in the table and ends in the same error as an unknown word.
        std::string type = e.contains("type") && e["type"].is_string() ? e["type"].get<std::string>() : "";
        auto known = std::find_if(std::begin(kTypes), std::end(kTypes),
                                  [&](const auto& k) { return type == k.first; });
        if (known == std::end(kTypes))
            return fail(
                "\"type\" must be \"down\", \"move\", \"up\", \"focus_lost\", \"focus_gained\", "
                "\"minimize\", \"restore\", \"back\" or \"wheel\"");
        ScriptedPointer p;
        p.type = known->second;
        const bool pointer = p.type == ScriptedPointer::Type::Down || p.type == ScriptedPointer::Type::Move ||
                             p.type == ScriptedPointer::Type::Up;
        const bool wheel = p.type == ScriptedPointer::Type::Wheel;
        for (const char* key : {"t", "x", "y"}) {
            // Pointer events need t, x and y, a wheel event needs t and y, and the window events
            // and the back key need only t. Keys an event does not use are left unread, so a stray
            // "x" on a wheel entry is no error.
            if (!pointer && key[0] != 't' && !(wheel && key[0] == 'y')) continue;
            if (!e.contains(key) || !e[key].is_number())
                return fail(std::string("\"") + key + "\" must be a number");
        }
        // The loop above has proved these keys present and numeric, which get needs in order not
        // to throw.
        p.t = e["t"].get<double>();
        if (pointer) p.x = e["x"].get<float>();
        if (pointer || wheel) p.y = e["y"].get<float>();
        if (!(p.t >= 0) || p.t > 1e7) return fail("\"t\" must be 0 or more seconds");
        // Equal times pass, so a down and a move may share one moment: 1.0, 1.0, 2.5 is accepted,
        // while 1.0, 0.5 is refused.
        if (p.t < last) return fail("events must be in time order");
        // A coordinate can be a valid JSON number and still not fit a float: 1e39 becomes infinite
        // here. Events without coordinates keep their 0 and pass.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fail("\"x\" and \"y\" must be finite");
        last = p.t;
        events.push_back(p);
    }
    return events;
}

// The decoder is given this build's physics version along with the bytes. When it yields no
// replay, its reason is put behind the file name and the empty optional is passed on.
static std::optional<ReplayFile> LoadReplay(const std::string& path, std::string& error) {
    // Read whole through the checked reader: a stream on a folder throws from inside its buffer.
    std::string text, why;
    if (!Storage::Ops().Read(path, text, why)) {
        error = "option --replay: cannot read '" + path + "': " + why;
        return std::nullopt;
    }
    // A view of text's own bytes, not a copy, so text has to stay alive and unchanged until
    // decoding is done.
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    ReplayDecodeResult result = DecodeReplay(std::span<const uint8_t>(data, text.size()), kPhysicsVersion);
    if (!result.replay) error = "option --replay: '" + path + "': " + result.error;
    return std::move(result.replay);
}

// Nothing ties this text to the parser: a new option has to be added here and in ParseOptions. The
// default size quoted below repeats the starting width and height in Options.
const char* UsageText() {
    return "usage: ragdrop [options]\n"
           "  --headless            no window, no GL, null audio, simulated clock\n"
           "  --offscreen           render without a window, simulated clock\n"
           "  --autoplay            a bot plays the game\n"
           "  --levels N            with --autoplay: quit after N won levels\n"
           "  --frames N            quit after N frames\n"
           "  --seconds S           quit after S seconds of game time\n"
           "  --data-dir DIR        where saves and preferences live\n"
           "  --seed N              seed of the random generator\n"
           "  --size WxH            window or offscreen size (default 540x960)\n"
           "  --trace FILE          write the run trace (JSON lines)\n"
           "  --screenshot FILE     write the last frame as PNG\n"
           "  --open Panel          show that panel once the game is ready\n"
           "  --input FILE          replay scripted events: a JSON list of\n"
           "                        {\"t\": seconds, \"type\": \"down\"|\"move\"|\"up\", \"x\": .., \"y\": "
           "..}\n"
           "                        in reference pixels (1080x1920, origin bottom-left), finger 0, and\n"
           "                        {\"t\": seconds, \"type\": "
           "\"focus_lost\"|\"focus_gained\"|\"minimize\"|\n"
           "                        \"restore\"|\"back\"}, {\"t\": seconds, \"type\": \"wheel\", \"y\": "
           "turns};\n"
           "                        t is game time, running on while paused\n"
           "  --audio-out FILE.wav  write the mixed sound of the run\n"
           "  --assets DIR          read the game's data files from DIR\n"
           "  --log-level LEVEL     trace, debug, info, warn, error or off (default: SPDLOG_LEVEL,\n"
           "                        else info)\n"
           "  --quality LEVEL       low, medium (default) or high: shadow map size, soft shadow\n"
           "                        samples and shadow distance\n"
           "  --replay FILE         play a recorded level again (replays/ in the data folder)\n"
           "  --keep                with --replay: keep that replay when old ones are removed\n"
           "  --export FILE.mp4     with --replay: film it offscreen as an H.264 clip of its best break\n"
           "  --export-whole        with --export: the whole fall instead\n";
}

// Options may come in any order, and when one is repeated the later value replaces the earlier.
// --help does not end the walk, so "--help --bogus" still fails on the second word.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the main loop does not read it as an
        // option. Whatever follows is taken, dashes included: "--trace --headless" names a trace
        // file called "--headless". The name a still refers to the option itself after i moves.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--frames" || a == "--levels") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            // Zero is accepted and is not the same as leaving the option out, because the optional
            // then holds a value.
            if (!ParseNumber(v, n) || n < 0) {
                error = "option " + a + ": '" + v + "' is not a whole number of 0 or more";
                return std::nullopt;
            }
            (a == "--frames" ? o.frames : o.levels) = n;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            double s = std::strtod(v.c_str(), &end);
            // strtod stops at the first character it cannot use, so "1.5s" leaves end at the "s".
            // Empty text would leave end on the terminator and look complete, hence its own test.
            // strtod also reads "nan" and "inf": the negated comparison catches the first, the
            // upper limit the second.
            if (v.empty() || *end != '\0' || !(s >= 0) || s > 1e7) {
                error = "option --seconds: '" + v + "' is not a number of seconds";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint32_t n = 0;
            // The unsigned 32-bit type sets the range, so 4294967296 and -1 both fail in
            // ParseNumber.
            if (!ParseNumber(v, n)) {
                error = "option --seed: '" + v + "' is not a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which ParseNumber refuses because text is left over.
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "option --size: '" + v + "' is not WIDTHxHEIGHT (64 to 8192 each)";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
            // Lets OpenWindow tell a requested size from the default one, even when both are
            // 540x960; a requested size wins over the remembered window placement.
            o.sizeGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "option --data-dir: the folder name is empty";
                return std::nullopt;
            }
        } else if (a == "--trace") {
            if (!value(o.trace)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--open") {
            if (!value(o.open)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.input)) return std::nullopt;
            // LoadPointerScript has already written the full error, so a failure is only passed
            // on.
            std::optional<std::vector<ScriptedPointer>> events = LoadPointerScript(o.input, error);
            if (!events) return std::nullopt;
            o.inputEvents = std::move(*events);
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
            // The path stays in o.replay as well, because --keep later marks the file by that
            // path.
            o.replayFile = LoadReplay(o.replay, error);
            if (!o.replayFile) return std::nullopt;
        } else if (a == "--keep") {
            o.keepReplay = true;
        } else if (a == "--export") {
            if (!value(o.exportPath)) return std::nullopt;
        } else if (a == "--export-whole") {
            o.exportWhole = true;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
            if (o.assets.empty()) {
                error = "option --assets: the folder name is empty";
                return std::nullopt;
            }
        } else if (a == "--log-level") {
            if (!value(o.logLevel)) return std::nullopt;
            static constexpr const char* kLevels[] = {"trace", "debug", "info", "warn", "error", "off"};
            // The list holds plain C strings, but each is compared with a std::string, so the text
            // is compared and not the pointers. Case matters: "Info" is refused.
            if (std::find(std::begin(kLevels), std::end(kLevels), o.logLevel) == std::end(kLevels)) {
                error =
                    "option --log-level: '" + o.logLevel + "' is not trace, debug, info, warn, error or off";
                return std::nullopt;
            }
        } else if (a == "--quality") {
            std::string name;
            if (!value(name)) return std::nullopt;
            int level = QualitySettings::LevelByName(name);
            // A negative level means the name is unknown. The level is only stored here; main
            // applies it before the window opens.
            if (level < 0) {
                error = "option --quality: '" + name + "' is not low, medium or high";
                return std::nullopt;
            }
            o.quality = level;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // From here on the checks concern pairs of options, and they wait until the loop is over so
    // that the order on the command line does not matter.
    if (o.replayFile && o.autoplay) {
        error = "options --replay and --autoplay cannot be used together";
        return std::nullopt;
    }
    if (!o.exportPath.empty() && !o.replayFile) {
        error = "option --export needs --replay";
        return std::nullopt;
    }
    if (o.exportWhole && o.exportPath.empty()) {
        error = "option --export-whole needs --export";
        return std::nullopt;
    }
    // This has to come before offscreen is switched on for an export. Otherwise --export with
    // --headless would reach the later check and be blamed on an --offscreen the user did not
    // type.
    if (!o.exportPath.empty() && o.headless) {
        error = "option --export draws the replay: use it without --headless";
        return std::nullopt;
    }
    // A clip is filmed offscreen, on the simulated clock.
    if (!o.exportPath.empty()) o.offscreen = true;
    if (o.keepReplay && !o.replayFile) {
        error = "option --keep needs --replay";
        return std::nullopt;
    }
    // An --offscreen given beside --export is harmless, since the export sets the same flag.
    if (o.headless && o.offscreen) {
        error = "options --headless and --offscreen cannot be used together";
        return std::nullopt;
    }
    // Tests whether --levels was given, not its number, so "--levels 0" without --autoplay is
    // refused too.
    if (o.levels && !o.autoplay) {
        error = "option --levels counts the bot's wins and needs --autoplay";
        return std::nullopt;
    }
    return o;
}

}  // namespace rd
