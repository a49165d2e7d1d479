#pragma once
#include <string>

#include "replay/ReplayFile.h"

namespace rd {

/// A fresh temporary data folder holding the save the replayed level started from (its level,
/// money and skin). False with a one-line `error` when it cannot be made.
bool MakeReplayFolder(const ReplayFile& replay, std::string& folder, std::string& error);
void RemoveReplayFolder(const std::string& folder);

}  // namespace rd
