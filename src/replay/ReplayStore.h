#pragma once
// The replays/ folder of the data folder. Files are named "replay-<sequence>-level<N>.rdr", the
// sequence counting up, so name order is age order; a kept replay ends in "-kept.rdr" and is
// never removed. After each write only the newest kLastKept of the others stay. Beside each
// replay lies its view track (the same name ending in ".rdv"), written, kept and removed with it.
#include <cstdint>
#include <string>
#include <vector>

namespace rd {

class ReplayStore {
public:
    static constexpr size_t kLastKept = 20;
    static constexpr const char* kFolder = "replays";

    /// The folder inside the data folder.
    static std::string Folder();
    /// Writes `bytes` atomically (temporary file, fsync, rename) as the newest replay of
    /// `level` (0-based), and `track` (when not empty) beside it the same way, then removes the
    /// old ones beyond kLastKept. The path, or "" on failure (logged).
    static std::string Write(int level, const std::vector<uint8_t>& bytes,
                             const std::vector<uint8_t>& track = {});
    /// The view track's path beside a replay's.
    static std::string TrackPathOf(const std::string& replayPath);
    /// Marks a replay as kept (renames it); the new path, or "" when it cannot be (logged).
    static std::string Keep(const std::string& path);
    /// Makes a kept replay an ordinary one again (it is pruned with the others from the next
    /// write on); the new path, or "" when it cannot be (logged).
    static std::string Unkeep(const std::string& path);
    /// Replay file names, oldest first.
    static std::vector<std::string> List();
    static bool IsKept(const std::string& name);
};

}  // namespace rd
