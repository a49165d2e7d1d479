/*
 * Moves on from a win: when LEVEL is a multiple of 4 it offers a locked skin, and otherwise, or
 * when no offer can be made, it reloads the game.
 */
#include "meta/WinFlow.h"

#include "core/GameMaster.h"
#include "meta/PanelBestDeal.h"
#include "meta/SkinConfig.h"
#include "ui/UIManager.h"

namespace rd::WinFlow {

void Continue() {
    GameMaster* master = GameMaster::I();
    if (GameMaster::LEVEL() % 4 != 0) {
        if (master) master->ReloadGame(0);
        return;
    }
    SkinConfig* skins = SkinConfig::I();
    const SkinInfo* skin = skins ? skins->GetLockSkinBestDeal() : nullptr;
    UIManager* ui = UIManager::I();
    PanelBestDeal* deal = skin && ui ? ui->GetPanel<PanelBestDeal>() : nullptr;
    if (deal) {
        deal->Show(*skin);
        // No reload happens on this path.
        return;
    }
    if (master) master->ReloadGame(0);
}

}  // namespace rd::WinFlow
