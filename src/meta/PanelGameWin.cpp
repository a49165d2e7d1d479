/*
 * Shows the result of a win and pays the collected money, either plain or multiplied. ActiveMe
 * colours the broken bones, writes the tallies and starts the delay on the plain choice; Update
 * then follows the moving marker and keeps the multiplied amount in _moneyBonus.
 * CollectBonus_OnClick pays that stored amount after a video, while NoThanks_OnClick reads the
 * plain amount from the game controller. Both open the leaderboard once the money has been added.
 */
#include "meta/PanelGameWin.h"

#include "audio/SoundManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "core/GamePlayController.h"
#include "meta/PanelLeaderBoard.h"
#include "meta/UICollectXRandom.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/OrvexBridge.h"
#include "ui/UIManager.h"
#include "util/UtilGame.h"

namespace rd {
namespace {

void Play(TypeSound sound) {
    if (SoundManager* s = SoundManager::I()) s->PlaySFX(sound);
}

int32_t MoneyCollect() {
    GamePlayController* game = GamePlayController::I();
    return game ? game->MoneyCollect() : 0;
}

void SetTally(const Ref<Text>& label, int count) {
    if (Text* t = label.get()) t->SetText("x" + std::to_string(count));
}

}  // namespace

void PanelGameWin::ActiveMe(Callback callBack) {
    PanelBase::ActiveMe(std::move(callBack));
    GamePlayController* game = GamePlayController::I();
    // Null when there is no game or it holds no dictionary; no image is coloured then and every
    // tally reads x0.
    const auto* breaks = game && game->BoneBreakDict() ? &*game->BoneBreakDict() : nullptr;
    auto broken = [breaks](TypeBone bone) {
        if (!breaks) return false;
        auto it = breaks->find(bone);
        // An entry may exist with a count of zero, so being in the dictionary is not enough to
        // count as broken.
        return it != breaks->end() && it->second > 0;
    };
    if (breaks)
        for (const auto& [bone, count] : *breaks)
            if (count > 0)
                if (const Ref<Image>* img = _typeBoneImageDictionary.Find(bone); img && img->get())
                    img->get()->SetColor(Color(0, 1, 0, 1));
    // Skull, ribs and pelvis count once however often they broke; arms and legs count bones.
    SetTally(_tmpSkull, broken(TypeBone::Skull));
    SetTally(_tmpRibs, broken(TypeBone::Ribs));
    SetTally(_tmpPelvic, broken(TypeBone::Pelvic));
    // Adds four true-or-false answers, so each part counts once: Hand_Left_1 broken three times
    // and Hand_Right_2 once gives x2, not x4.
    SetTally(_tmpHand, broken(TypeBone::Hand_Left_1) + broken(TypeBone::Hand_Left_2) +
                           broken(TypeBone::Hand_Right_1) + broken(TypeBone::Hand_Right_2));
    SetTally(_tmpLeg, broken(TypeBone::Leg_Left_1) + broken(TypeBone::Leg_Left_2) +
                          broken(TypeBone::Leg_Right_1) + broken(TypeBone::Leg_Right_2));
    if (Text* t = _tmpNoThanks.get()) t->SetText("TAKE $" + UtilGame::ConvertMoneyToText(MoneyCollect()));
    StartCoroutine(IE_ShowNoThanks());
}

Coroutine PanelGameWin::IE_ShowNoThanks() {
    if (GameObject* b = _btn_NoThanks.get()) b->SetActive(false);
    co_await WaitForSeconds(kNoThanksDelay);
    if (GameObject* b = _btn_NoThanks.get()) b->SetActive(true);
}

void PanelGameWin::Update() {
    // Freezes the amount and its caption once the bonus has been paid.
    if (_isCollectBonus) return;
    UICollectXRandom* marker = _uICollectXRandom.get();
    // Without a marker the factor is 1, so the bonus equals the plain amount.
    int32_t m = marker ? marker->GetValue() : 1;
    int32_t bonus = Saturating::Mul(m, MoneyCollect());
    // The flag is needed for the first pass: a bonus of 0 equals the initial _moneyBonus, and the
    // caption would otherwise never be written.
    if (m_captionShown && bonus == _moneyBonus) return;  // no new text while the amount stands
    _moneyBonus = bonus;
    m_captionShown = true;
    if (Text* t = _tmpWinBonus.get()) t->SetText("$" + UtilGame::ConvertMoneyToText(_moneyBonus));
}

void PanelGameWin::CollectBonus_OnClick() {
    if (OrvexBridge* bridge = OrvexBridge::instance()) {
        // A handle, not `this`: the panel may be gone if a facade ever completes later.
        bridge->ShowRewarded([self = Ref<PanelGameWin>(this)] {
            if (!self) return;
            PanelGameWin& panel = *self;
            panel._isCollectBonus = true;
            // Pays the amount Update last stored instead of reading the marker again, so the
            // payment matches the caption. With a marker value of 3 and 120 collected, 360 is
            // added.
            GameMaster::SetMONEY(Saturating::Add(GameMaster::MONEY(), int64_t(panel._moneyBonus)));
            if (UIManager* ui = UIManager::I()) ui->Show<PanelLeaderBoard>();
            Play(TypeSound::SFX_VideoReward);
            if (OrvexBridge* b = OrvexBridge::instance()) b->LogEvent("watch_get_bonus_coin");
        });
    }
    Play(TypeSound::SFX_Click);
}

void PanelGameWin::NoThanks_OnClick() {
    GameMaster::SetMONEY(Saturating::Add(GameMaster::MONEY(), int64_t(MoneyCollect())));
    if (UIManager* ui = UIManager::I()) ui->Show<PanelLeaderBoard>();
    Play(TypeSound::SFX_Click);
}

}  // namespace rd
