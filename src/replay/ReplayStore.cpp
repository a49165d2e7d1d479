/*
 * Names, writes, lists, marks and prunes the replay files, with the file names as the only record
 * of order and kept state. Write takes the next sequence number from List, puts the track and then
 * the replay in place, and removes the oldest ordinary replays beyond the limit. Keep and Unkeep
 * rename a replay between its two endings. TrackPathOf derives the track's name from the replay's,
 * so each operation can take the track along.
 */
#include "replay/ReplayStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/FileOps.h"
#include "platform/storage/Storage.h"

namespace rd {
namespace {

constexpr const char* kPrefix = "replay-";
constexpr const char* kSuffix = ".rdr";
constexpr const char* kKeptSuffix = "-kept.rdr";
constexpr const char* kTrackSuffix = ".rdv";

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

/// The sequence number of a replay file name, or -1.
long SequenceOf(const std::string& name) {
    // The digits must be followed by a dash: "replay-00000012-level3.rdr" gives 12, while
    // "replay-12.rdr" gives -1 and is thereby left out of List.
    if (name.rfind(kPrefix, 0) != 0) return -1;
    char* end = nullptr;
    long n = std::strtol(name.c_str() + std::char_traits<char>::length(kPrefix), &end, 10);
    return end && *end == '-' ? n : -1;
}

}  // namespace

std::string ReplayStore::Folder() {
    return Storage::PathOf(kFolder);
}

bool ReplayStore::IsKept(const std::string& name) {
    return EndsWith(name, kKeptSuffix);
}

std::vector<std::string> ReplayStore::List() {
    std::vector<std::string> out;
    // Kept replays are listed too, since "-kept.rdr" also ends in ".rdr". Tracks and temporary
    // files are filtered out by their endings.
    for (const std::string& name : Storage::List(Folder()))
        if (EndsWith(name, kSuffix) && SequenceOf(name) >= 0) out.push_back(name);
    return out;  // sorted by name; the sequence is zero-padded, so that is age
}

std::string ReplayStore::TrackPathOf(const std::string& replayPath) {
    const size_t n = std::char_traits<char>::length(kSuffix);
    if (!EndsWith(replayPath, kSuffix)) return replayPath + kTrackSuffix;
    // Just the ending is exchanged, so a kept replay "a-kept.rdr" maps to "a-kept.rdv". A path
    // with another ending gets the track ending appended instead.
    return replayPath.substr(0, replayPath.size() - n) + kTrackSuffix;
}

namespace {

/// Temporary file, flushed, then renamed into place, so a crash leaves no half file.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    FileOps& ops = Storage::Ops();
    const std::string temp = path + ".tmp";
    std::string why, ignored;
    if (!ops.Write(temp, std::string(bytes.begin(), bytes.end()), true, why) ||
        !ops.Rename(temp, path, why)) {
        // The clean-up reports into its own string, so the message logged below still holds the
        // first cause.
        ops.Remove(temp, ignored);
        Log::Error("Replay: cannot write " + path + ": " + why);
        return false;
    }
    return true;
}

}  // namespace

std::string ReplayStore::Write(int level, const std::vector<uint8_t>& bytes,
                               const std::vector<uint8_t>& track) {
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    if (ec) {
        Log::Error("Replay: cannot make the folder " + Folder() + ": " + ec.message());
        return "";
    }
    std::vector<std::string> names = List();
    // An empty folder starts at 1. Otherwise the number is one past the highest found, kept
    // replays included: 3 and 7 give 8.
    long next = names.empty() ? 1 : 0;
    for (const std::string& name : names) next = std::max(next, SequenceOf(name) + 1);
    char name[64];
    // The level is 0-based in the code and 1-based in the name: sequence 8 of level 0 becomes
    // "replay-00000008-level1.rdr".
    std::snprintf(name, sizeof name, "%s%08ld-level%d%s", kPrefix, next, level + 1, kSuffix);
    const std::string path = Folder() + "/" + name;
    // The track first: a replay in the folder has its track, or never had one.
    if (!track.empty() && !WriteAtomically(TrackPathOf(path), track)) return "";
    if (!WriteAtomically(path, bytes)) {
        // The track went in first, so it is taken back when its replay cannot be written.
        if (!track.empty()) Storage::Delete(TrackPathOf(path));
        return "";
    }
    std::string ignored;
    // The result is not used: both files are already in place by now.
    Storage::Ops().SyncFolder(Folder(), ignored);
    // Appended last as the newest, so the pruning below reaches it after the others.
    names.push_back(name);
    size_t others = 0;
    for (const std::string& n : names) others += !IsKept(n);
    for (const std::string& n : names) {
        // Names run from oldest to newest, and removal stops once the limit is met. With 22
        // ordinary and 3 kept replays, the two oldest ordinary ones go.
        if (others <= kLastKept) break;
        if (IsKept(n)) continue;
        if (!Storage::Delete(Folder() + "/" + n)) Log::Warning("Replay: cannot remove the old replay " + n);
        const std::string trackPath = TrackPathOf(Folder() + "/" + n);
        if (Storage::Exists(trackPath) && !Storage::Delete(trackPath))
            Log::Warning("Replay: cannot remove the old view track of " + n);
        // Counted down even when the removal failed, so that a newer replay is not removed in its
        // place.
        --others;
    }
    return path;
}

std::string ReplayStore::Keep(const std::string& path) {
    // A replay already kept is returned unchanged, so the call can be repeated.
    if (IsKept(path)) return path;
    if (!EndsWith(path, kSuffix)) {
        Log::Error("Replay: " + path + " is not a replay file name");
        return "";
    }
    const std::string kept =
        path.substr(0, path.size() - std::char_traits<char>::length(kSuffix)) + kKeptSuffix;
    // The replay's own rename decides the result. A track that cannot follow is logged, and the
    // new path is still returned.
    if (!Storage::Move(path, kept)) {
        Log::Error("Replay: cannot mark " + path + " as kept");
        return "";
    }
    // The track follows; a replay without one still plays from the command line.
    if (Storage::Exists(TrackPathOf(path)) && !Storage::Move(TrackPathOf(path), TrackPathOf(kept)))
        Log::Warning("Replay: cannot mark the view track of " + path + " as kept");
    return kept;
}

}  // namespace rd

namespace rd {

std::string ReplayStore::Unkeep(const std::string& path) {
    if (!IsKept(path)) return path;
    // The whole kept ending is replaced, dash included: "replay-00000008-level1-kept.rdr" becomes
    // "replay-00000008-level1.rdr".
    const std::string plain =
        path.substr(0, path.size() - std::char_traits<char>::length(kKeptSuffix)) + kSuffix;
    if (!Storage::Move(path, plain)) {
        Log::Error("Replay: cannot unmark " + path + " as kept");
        return "";
    }
    if (Storage::Exists(TrackPathOf(path)) && !Storage::Move(TrackPathOf(path), TrackPathOf(plain)))
        Log::Warning("Replay: cannot unmark the view track of " + path + " as kept");
    return plain;
}

}  // namespace rd
