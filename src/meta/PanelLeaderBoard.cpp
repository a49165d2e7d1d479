/*
 * Builds a list of made-up rivals around the player's saved rank and animates the climb earned in
 * the level. ActiveMe reads the old rank and score, lays out the rows ahead, overtaken and behind,
 * starts the two container slides, then saves the new standing and shows it on the player's row.
 * Every run applies the climb to the saved rank again, so the panel should be activated once per
 * win.
 */
#include "meta/PanelLeaderBoard.h"

#include <algorithm>
#include <vector>

#include "audio/SoundManager.h"
#include "base/Saturating.h"
#include "core/GamePlayController.h"
#include "meta/UIItemRank.h"
#include "meta/WinFlow.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

std::string RandomName() {
    return std::string(UtilGame::NAMES[size_t(Random::Range(0, int(UtilGame::NAMES.size())))]);
}

}  // namespace

UIItemRank* PanelLeaderBoard::MakeRow(float y) {
    GameObject* go = Instantiate(item, parent.get());
    UIItemRank* row = go ? go->GetComponent<UIItemRank>() : nullptr;
    if (!row) {
        Log::Error("PanelLeaderBoard: the row template has no UIItemRank");
        // The copy already exists in the scene, so it is removed before reporting failure.
        // ActiveMe gives up on a null row, before anything is saved.
        if (go) Destroy(go);
        return nullptr;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(&go->transform())) rt->SetAnchoredPosition({0, y});
    row->SetName(RandomName());
    return row;
}

void PanelLeaderBoard::MoveBelow(UIItemRank& row) {
    auto* rt = dynamic_cast<RectTransform*>(&row.transform());
    RectTransform* from = parent.get();
    RectTransform* to = parent_below.get();
    if (!rt || !from || !to) return;
    // Both containers share their anchors, so the difference of their positions carries over.
    Vector2 at = rt->anchoredPosition() + from->anchoredPosition() - to->anchoredPosition();
    // The position is worked out before the parent changes and set again afterwards, because
    // `false` keeps the local values, which mean another place under the new parent. A row at y
    // 110 in a container at 0 moves to 310 in a container at -200.
    rt->SetParent(to, false);
    rt->SetAnchoredPosition(at);
}

void PanelLeaderBoard::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    DataManager* data = DataManager::I();
    if (data) playerRank = data->SaveData().PlayerRank;
    GamePlayController* game = GamePlayController::I();
    const int32_t R = playerRank.rank, S = playerRank.score;
    const int32_t a = game ? game->GetGameScore() : 0;
    const int32_t N = Saturating::Add(S, a);

    float slide = 0;  // X: how far the rows ahead slide down
    std::vector<UIItemRank*> overtaken;
    int32_t ahead = N;
    int background = 0;
    for (int32_t i = 1; i < numberOfItemAbove; ++i) {
        UIItemRank* row = MakeRow(itemOffset * float(i));
        if (!row) return;
        // The first `a` rows are the rivals being passed, and each drops one place. From rank 50
        // with `a` = 3 they become 50, 49 and 48, the player takes 47, and row 4 starts the rivals
        // still ahead at 46.
        if (i <= a) {
            row->SetRank(Saturating::Add(Saturating::Sub(R, i), int32_t(1)));
            MoveBelow(*row);
            overtaken.push_back(row);
            if (i == a) slide = itemOffset * float(a);
        } else {
            // The running score grows or stays level from row to row, so no rival ahead has less
            // than the player's new score.
            ahead = Saturating::Add(ahead, int32_t(Random::Range(0, 5)));
            row->SetScore(ahead);
            row->SetRank(Saturating::Sub(R, i));
            row->SetBG(background++);
        }
    }
    // Overtaken rivals end just under the player's new score, keeping their order.
    int32_t behind = N;
    // Shared by both loops below, so scores keep falling or stay level across the overtaken rows
    // and on into the rows behind, with 0 as the floor.
    auto step = [&behind] {
        behind = std::max(int32_t(0), Saturating::Sub(behind, int32_t(Random::Range(0, 2))));
    };
    // Runs backwards because the last row collected has the best rank and must get the score
    // nearest the player's.
    for (auto it = overtaken.rbegin(); it != overtaken.rend(); ++it) {
        step();
        (*it)->SetScore(behind);
    }
    for (int32_t j = 0; j < numberOfItemBelow; ++j) {
        UIItemRank* row = MakeRow(-itemOffset * float(j));
        if (!row) return;
        row->SetRank(Saturating::Add(R, Saturating::Add(int32_t(1), j)));
        step();
        row->SetScore(behind);
        MoveBelow(*row);
    }

    if (RectTransform* p = parent.get())
        Tweens::DOAnchorPos(*p, {p->anchoredPosition().x, -slide}, kSlideTime).SetEase(ease);
    // Goes one row further than the upper slide: with `a` = 3 and an offset of 110, the targets
    // are -330 above and -440 below.
    if (RectTransform* p = parent_below.get())
        Tweens::DOAnchorPos(*p, {p->anchoredPosition().x, -itemOffset * (float(a) + 1)}, kSlideTime)
            .SetEase(ease);

    playerRank.rank = Saturating::Sub(R, a);
    playerRank.score = N;
    // Saved right away, without waiting for the slides to finish.
    if (data) {
        data->SaveData().PlayerRank = playerRank;
        data->Save();
    }
    if (UIItemRank* me = itemPlayer.get()) {
        me->SetRank(playerRank.rank);
        me->SetScore(playerRank.score);
    }
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_LeadberBoard);
}

void PanelLeaderBoard::Next_OnClick() {
    WinFlow::Continue();
    if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

}  // namespace rd
