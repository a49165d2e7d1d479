#pragma once
// Teaches the replay viewer how to build itself from the game data: the stage (the level's look
// alone), the puppet (the game's character model and skins, without bodies, joints or colliders),
// its camera and its widgets.
#include <memory>

#include "scenes/GameData.h"

namespace rd::SceneBuilders {

void InstallReplayViewer(std::shared_ptr<const GameData> data);

}  // namespace rd::SceneBuilders
