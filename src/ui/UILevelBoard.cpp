/*
 * Writes the level label once, counting the stored level from 1.
 */
#include "ui/UILevelBoard.h"

#include "core/GameMaster.h"
#include "platform/ui/Text.h"

namespace rd {

void UILevelBoard::Start() {
    // Widened before the addition, so INT32_MAX cannot overflow.
    if (_tmp) _tmp->SetText("LEVEL " + std::to_string(int64_t(GameMaster::LEVEL()) + 1));
}

}  // namespace rd
