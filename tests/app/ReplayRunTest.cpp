// The built program records each level it plays and plays a recording again exactly.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/wait.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/physics/PhysicsWorld.h"
#include "platform/video/VideoEncoder.h"
#include "replay/ReplayClipWriter.h"
#include "replay/ReplayExporter.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayStore.h"
#include "replay/ViewTrack.h"
#include "support/EngineFixture.h"

namespace rd {
namespace {

// What a finished run leaves to check: its exit status, with -1 for a run that did not exit
// normally, and the whole text of its stderr.
struct Outcome {
    int status = -1;
    std::string err;
};

class ReplayRun : public test::EngineFixture {
protected:
    // Blocks until the program has ended. The arguments reach the shell unquoted, so a path within
    // them must hold no spaces. Each call overwrites stderr.txt, so err holds the output of that
    // run alone.
    Outcome Program(const std::string& args) {
        const std::string errPath = DataPath("stderr.txt");
        std::string command = std::string(RAGDROP_BINARY) + " " + args + " >/dev/null 2>" + errPath;
        Outcome run;
        int raw = std::system(command.c_str());
        // The raw value is a wait status, not an exit code, so the code must be unpacked. Exit
        // codes lie in 0 to 255, so -1 cannot be mistaken for one.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(errPath);
        run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    /// The events of the `which`-th play of a trace, from its start to the state that ends it,
    /// timed from its start. The services' own threads and the bot's taps are not the level's.
    std::vector<nlohmann::json> PlayOf(const std::string& trace, int which) {
        // Plays count from 0. A trace with too few plays gives an empty list, so callers must
        // check that there is something to compare.
        std::vector<nlohmann::json> out;
        std::ifstream in(trace);
        double t0 = 0;
        int f0 = 0, seen = -1;
        for (std::string line; std::getline(in, line);) {
            nlohmann::json e = nlohmann::json::parse(line);
            const bool playing = e["ev"] == "state" && e["state"] == "Playing";
            // The short circuit makes seen grow on Playing states alone. The event that opens the
            // wanted play sets the origin and then falls through, so it enters the list itself
            // with t = 0 and f = 0.
            if (playing && ++seen == which) {
                t0 = e["t"];
                f0 = e["f"];
            }
            if (seen != which) continue;
            if (e["ev"] == "ads_init" || e["ev"] == "tap" || e["ev"] == "log") continue;
            // The two runs may start the play at different times, and subtracting different
            // origins leaves different floating-point noise. Rounding to four decimals removes it:
            // 0.3 - 0.1 gives 0.19999999999999998, which becomes 0.2, so times can be compared
            // exactly.
            e["t"] = std::round((double(e["t"]) - t0) * 1e4) / 1e4;
            e["f"] = int(e["f"]) - f0;
            e.erase("key");  // audio keys count the sounds of the whole run
            out.push_back(e);
            // The check comes after the push, so the closing state is the last element. The
            // opening Playing state does not end the loop.
            if (e["ev"] == "state" && !playing) break;
        }
        return out;
    }

    // One number serves as both the recording's sequence number and its level, which holds while
    // the folder starts empty and levels are played in order from 1. For n = 2 the name is
    // replay-00000002-level2.rdr.
    std::string ReplayPath(int n) {
        char name[64];
        std::snprintf(name, sizeof name, "replays/replay-%08d-level%d.rdr", n, n);
        return DataPath(name);
    }
};

TEST_F(ReplayRun, EachRecordedLevelPlaysAgainEventForEvent) {
    const std::string trace = DataPath("play.jsonl");
    ASSERT_EQ(Program("--headless --autoplay --levels 2 --seed 1 --data-dir " + dataDir.string() +
                      " --trace " + trace)
                  .status,
              0);
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string replayTrace = DataPath("replay.jsonl");
        // Each replay is a process of its own, so its trace has a single play at index 0, while
        // the original of level 2 is play 1 of the shared trace.
        Outcome run = Program("--headless --replay " + ReplayPath(level) + " --trace " + replayTrace);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<nlohmann::json> original = PlayOf(trace, level - 1), again = PlayOf(replayTrace, 0);
        // Two empty lists would compare equal, so a trace without a real play has to fail here.
        ASSERT_GT(original.size(), 10u);
        int breaks = 0;
        // Running to the longer length catches a surplus on either side. With 40 original events
        // and 42 replayed, i = 40 stops at the first assertion and prints the extra event before
        // original[40] could be read.
        for (size_t i = 0; i < std::max(original.size(), again.size()); ++i) {
            ASSERT_LT(i, original.size()) << "extra in the replay: " << again[i].dump();
            ASSERT_LT(i, again.size()) << "missing from the replay: " << original[i].dump();
            EXPECT_EQ(again[i], original[i]) << "event " << i;
            breaks += original[i]["ev"] == "bone_break";
        }
        // Without a single break, matching traces would say little about the physics being
        // repeated.
        EXPECT_GT(breaks, 0);
        EXPECT_EQ(original.back()["state"], "GameWin");
    }
    // Playing a replay again neither records it nor touches the player's folder.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(DataPath("replays")))
        names.push_back(e.path().filename());
    // Directory iteration has no defined order, so the names are sorted before the exact
    // comparison.
    std::sort(names.begin(), names.end());
    // The two levels played, each replay with its view track.
    EXPECT_EQ(names, (std::vector<std::string>{"replay-00000001-level1.rdr", "replay-00000001-level1.rdv",
                                               "replay-00000002-level2.rdr", "replay-00000002-level2.rdv"}));
}

TEST_F(ReplayRun, AStateThatDiffersFromTheRecordingStopsTheReplay) {
    ASSERT_EQ(Program("--headless --autoplay --levels 1 --seed 1 --data-dir " + dataDir.string()).status, 0);
    std::ifstream in(ReplayPath(1), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReplayDecodeResult decoded = DecodeReplay(bytes, kPhysicsVersion);
    ASSERT_TRUE(decoded.replay) << decoded.error;
    // Guarantees that index 5 exists and that at least one more checksum follows it.
    ASSERT_GT(decoded.replay->checksums.size(), 6u);
    // Flipping one bit always changes the value. Only the expected checksum is altered, so the
    // replay should run as recorded until the sixth comparison.
    decoded.replay->checksums[5] ^= 1;
    // Encoding the changed replay again keeps the file well formed, so the run gets past loading
    // and fails on the state instead: status 1, not the 2 of a damaged file.
    std::vector<uint8_t> forged = EncodeReplay(*decoded.replay);
    std::ofstream(DataPath("forged.rdr"), std::ios::binary)
        .write(reinterpret_cast<const char*>(forged.data()), std::streamsize(forged.size()));
    Outcome run = Program("--headless --replay " + DataPath("forged.rdr"));
    EXPECT_EQ(run.status, 1);
    // The time belongs to this recording and this checksum index; changing the seed or the index
    // means finding it anew.
    EXPECT_NE(run.err.find("ragdrop: replay diverged at t = 5.87 s\n"), std::string::npos) << run.err;
}

TEST_F(ReplayRun, ADamagedFileGetsOneLineAndStatusTwo) {
    // Writes just five bytes, as streaming a string literal leaves out its terminating zero.
    std::ofstream(DataPath("cut.rdr"), std::ios::binary) << "RDRP\x01";
    Outcome run = Program("--headless --replay " + DataPath("cut.rdr"));
    EXPECT_EQ(run.status, 2);
    // Compares all of stderr, so any further line fails the test too.
    EXPECT_EQ(run.err,
              "ragdrop: option --replay: '" + DataPath("cut.rdr") + "': the replay file is cut short\n");
}

TEST_F(ReplayRun, ExportsTheBestBreakAsAnH264ClipFfprobeReads) {
    if (!VideoEncoder::Available() || std::system("command -v ffprobe >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no H.264 encoder or no ffprobe here";
    ASSERT_EQ(Program("--headless --autoplay --levels 1 --seed 1 --data-dir " + dataDir.string()).status, 0);
    const std::string clip = DataPath("clip.mp4");
    Outcome run = Program("--replay " + ReplayPath(1) + " --export " + clip + " --size 270x480");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("ragdrop: export 100%"), std::string::npos) << run.err;

    const std::string probe = DataPath("probe.txt");
    // With noprint_wrappers ffprobe prints bare key=value lines without section marks, which lets
    // the whole output be compared as one string.
    ASSERT_EQ(
        std::system(
            ("ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height,nb_frames "
             "-of default=noprint_wrappers=1 " +
             clip + " >" + probe)
                .c_str()),
        0);
    std::ifstream in(probe);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two seconds before the best break and three after, at 60 frames a second.
    const int frames =
        int((ReplayExporter::kLeadIn + ReplayExporter::kLeadOut) * ReplayExporter::kFramesPerSecond) + 1;
    // Both end frames count, hence the extra one: (2 + 3) × 60 + 1 = 301.
    EXPECT_EQ(text, "codec_name=h264\nwidth=270\nheight=480\nnb_frames=" + std::to_string(frames) + "\n");
}

// One viewer session films both clips, the small one and then the HD one, so the replay plays
// (and is drawn) once for the two.
TEST_F(ReplayRun, TheViewerOpensAfterTheFallAndFilmsItsClipsIntoThePlayersFolder) {
    if (!VideoEncoder::Available() || std::system("command -v ffprobe >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no H.264 encoder or no ffprobe here";
    const std::string trace = DataPath("play.jsonl");
    ASSERT_EQ(Program("--headless --autoplay --levels 1 --seed 1 --data-dir " + dataDir.string() +
                      " --trace " + trace)
                  .status,
              0);
    // When the play ended: the game time and frame of its last state change.
    double won = -1;
    int wonFrame = 0;
    std::ifstream playTrace(trace);
    for (std::string line; std::getline(playTrace, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        // The won < 0 condition keeps the first GameWin; the tap times and the run's length below
        // are reckoned from it.
        if (e["ev"] == "state" && e["state"] == "GameWin" && won < 0) {
            won = e["t"];
            wonFrame = e["f"];
        }
    }
    ASSERT_GT(won, 0);
    std::ifstream trackIn(ReplayStore::TrackPathOf(ReplayPath(1)), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(trackIn)), std::istreambuf_iterator<char>());
    ViewTrackDecodeResult track = DecodeViewTrack(bytes);
    ASSERT_TRUE(track.track) << track.error;
    const ViewBreak* best = track.track->BestBreak();
    ASSERT_NE(best, nullptr);
    // Break frames are absolute, so firstFrame is taken off to index into the track. A track frame
    // lasts 0.02 s, and step is the track frames per clip frame: at 60 frames a second, 1 / 1.2 =
    // 0.83.
    const double b = best->frame - track.track->firstFrame,
                 step = 1.0 / (ReplayClipWriter::kFramesPerSecond * 0.02);
    // The window is cut to the track's ends. With a lead-in of 2 s, or 100 track frames, a break
    // at index 60 starts the clip at 0, not -40.
    const double first = std::max(0.0, b - ReplayClipWriter::kLeadIn / 0.02);
    const double last = std::min(double(track.track->frames() - 1), b + ReplayClipWriter::kLeadOut / 0.02);
    // The small addition keeps a quotient such as 299.9999999 from being floored to 299. A span of
    // 250 track frames at step 0.8333 gives 300 steps and so 301 frames.
    const int uniform = int(std::floor((last - first) / step + 1e-3)) + 1;
    std::vector<ClipSlowSpan> slow;
    // Slow spans need the same shift by firstFrame, or they would not line up with first and last.
    for (const ViewSlow& span : track.track->slow)
        slow.push_back({double(span.from - track.track->firstFrame),
                        double(span.to - track.track->firstFrame), span.rate()});
    const int frames =
        int(PlanClipFrames(first, last, 0.02, ReplayClipWriter::kFramesPerSecond, slow).size());
    EXPECT_GT(frames, uniform) << "the best break plays slowed down, as the fall did";

    // CLIP a moment after the viewer opens at the end of the fall; once that clip is written
    // (one frame a game frame), HD beside it and CLIP again.
    nlohmann::json taps = nlohmann::json::array();
    // A press and its release 0.05 s later. Each inner pair begins with a string, so the JSON
    // library builds an object from the braces, not an array.
    auto tap = [&taps](double t, int x, int y) {
        taps.push_back({{"t", t}, {"type", "down"}, {"x", x}, {"y", y}});
        taps.push_back({{"t", t + 0.05}, {"type", "up"}, {"x", x}, {"y", y}});
    };
    // The second CLIP tap waits for the first clip's frames plus 30 spare ones. The HD tap, 0.2 s
    // earlier, therefore still comes 0.3 s after the first clip should be complete.
    const double at = won + 0.6, again = at + (frames + 30) / 60.0;
    tap(at, 955, 1095);
    tap(again - 0.2, 792, 1082);
    tap(again, 955, 1095);
    std::ofstream(DataPath("input.json")) << taps;

    // The replay's frames run as the original's, lobby included; each clip adds one a frame.
    const int end = wonFrame + 72 + frames + 30 + frames + 60;
    // The second clip should end about 66 + 2 × frames after wonFrame, and the limit is 162 + 2 ×
    // frames, leaving 96 frames to finish the file. Lengthening any tap delay uses up this margin.
    Outcome run =
        Program("--offscreen --size 270x480 --replay " + ReplayPath(1) + " --data-dir " + dataDir.string() +
                " --input " + DataPath("input.json") + " --frames " + std::to_string(end));
    ASSERT_EQ(run.status, 0) << run.err;
    struct Expected {
        const char* file;
        int width, height;
    };
    // The second clip of the same replay takes the suffix -2 instead of replacing the first.
    for (const Expected& e : {Expected{"clips/clip-00000001-level1.mp4", 540, 960},
                              Expected{"clips/clip-00000001-level1-2.mp4", 1080, 1920}}) {
        const std::string clip = DataPath(e.file);
        ASSERT_TRUE(std::filesystem::exists(clip)) << e.file << "\n" << run.err;
        const std::string probe = DataPath("probe.txt");
        ASSERT_EQ(std::system(("ffprobe -v error -select_streams v:0 -show_entries "
                               "stream=codec_name,width,height,nb_frames -of default=noprint_wrappers=1 " +
                               clip + " >" + probe)
                                  .c_str()),
                  0);
        std::ifstream in(probe);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Both sizes must have the planned frame count, so the choice of HD may change only the
        // width and height.
        EXPECT_EQ(text, "codec_name=h264\nwidth=" + std::to_string(e.width) + "\nheight=" +
                            std::to_string(e.height) + "\nnb_frames=" + std::to_string(frames) + "\n")
            << e.file;
    }
}

}  // namespace
}  // namespace rd
