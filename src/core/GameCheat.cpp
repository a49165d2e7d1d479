/*
 * Both shortcuts use GameMaster's normal endings, so they work only while the state is Playing.
 */
#include "core/GameCheat.h"

#include "core/GameMaster.h"

namespace rd {

void GameCheat::OnCheatWin() {
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

void GameCheat::OnCheatLose() {
    if (GameMaster* master = GameMaster::I()) master->GameOver();
}

}  // namespace rd
