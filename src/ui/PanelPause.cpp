/*
 * Resumes through the pause controller when it reports a pause, and otherwise only closes the
 * panel.
 */
#include "ui/PanelPause.h"

#include "core/GameMaster.h"
#include "core/PauseController.h"

namespace rd {

void PanelPause::Resume_OnClick() {
    PauseController* pause = PauseController::I();
    if (pause && pause->isPaused())
        pause->Resume();
    else
        DeActiveMe();
}

void PanelPause::Home_OnClick() {
    // Resumed first, so that the reload is not asked for while the controller is still paused.
    Resume_OnClick();
    if (GameMaster* master = GameMaster::I()) master->ReloadGame(0);
}

}  // namespace rd
