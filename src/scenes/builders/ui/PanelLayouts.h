#pragma once
// One function per screen: each lays out its panel's widgets (inside the animated parts the
// panel already has, found by name) and sets the panel's fields.
#include "replay/ViewTrack.h"
#include "scenes/GameData.h"
#include "scenes/builders/ui/UIKit.h"

namespace rd {
class PanelBase;
class PanelHome;
class PanelHomeBonus;
class PanelInGame;
class PanelSetting;
class PanelPause;
class PanelGameWin;
class PanelGameWinBonus;
class PanelSpin;
class PanelDailyReward;
class PanelShop;
class PanelBestDeal;
class PanelLeaderBoard;
class PanelRateUs;
class ReplayViewer;
class PanelReplays;
class GameObject;
class Transform;
}  // namespace rd

namespace rd::SceneBuilders::ui {

/// Pictures made from the game data: level-group badges and skin icons under the names the data
/// files give them, and the few textures the screens share. Safe to call again.
void RegisterGameArt(const GameData& data);

/// The panel's animated part of that name, or the panel itself when it has none.
Transform* Part(PanelBase& panel, const char* name);

void LayoutHome(PanelHome& panel, const uikit::Kit& kit);
void LayoutHomeBonus(PanelHomeBonus& panel, const uikit::Kit& kit);
void LayoutInGame(PanelInGame& panel, const uikit::Kit& kit);
void LayoutSetting(PanelSetting& panel, const uikit::Kit& kit);
void LayoutPause(PanelPause& panel, const uikit::Kit& kit);
void LayoutRateUs(PanelRateUs& panel, const uikit::Kit& kit);
void LayoutGameWin(PanelGameWin& panel, const uikit::Kit& kit);
void LayoutGameWinBonus(PanelGameWinBonus& panel, const uikit::Kit& kit);
void LayoutSpin(PanelSpin& panel, const uikit::Kit& kit, const GameData& data);
void LayoutDailyReward(PanelDailyReward& panel, const uikit::Kit& kit, const GameData& data);
void LayoutShop(PanelShop& panel, const uikit::Kit& kit, const GameData& data);
void LayoutBestDeal(PanelBestDeal& panel, const uikit::Kit& kit);
void LayoutLeaderBoard(PanelLeaderBoard& panel, const uikit::Kit& kit);
void LayoutReplays(PanelReplays& panel, const uikit::Kit& kit);

/// The replay viewer's controls on its own canvas.
void LayoutReplayViewer(ReplayViewer& viewer, Transform* canvas, const uikit::Kit& kit,
                        const ViewTrack& track);

/// The loading screen (title, skeleton, loading bar), drawn above the game.
GameObject* BuildLoadingScreen(Transform* canvas, const uikit::Kit& kit);

}  // namespace rd::SceneBuilders::ui
