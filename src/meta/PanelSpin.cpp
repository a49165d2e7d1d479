/*
 * Runs a prize wheel whose slots give coins or a locked skin. InitReward turns the configured
 * slots into the list of actual prizes, StartSpin draws a slot by weight and sends the wheel
 * there, and the wheel's callback passes the prize to OnSpinDone, which pays it, counts the spin
 * and refreshes the progress bar. The lists for types, coins, labels and weights share the slot
 * index, so they have to be kept in the same order. _idReward carries the drawn slot from
 * StartSpin to the callback.
 */
#include "meta/PanelSpin.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "base/EventManager.h"
#include "base/Saturating.h"
#include "core/GameMaster.h"
#include "meta/ButtonDayCount.h"
#include "meta/SkinConfig.h"
#include "meta/SpinWheel.h"
#include "meta/UIItemSpinReward.h"
#include "meta/UIProgress.h"
#include "meta/UIReceiveSkin.h"
#include "persistence/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/OrvexBridge.h"

namespace rd {
namespace {

SoundManager* Sound() {
    return SoundManager::I();
}

int32_t CountSpin() {
    DataManager* data = DataManager::I();
    return data ? data->SaveData().CountSpin : 0;
}

}  // namespace

const SkinInfo* PanelSpin::LockSkinSpin(int32_t group) {
    SkinConfig* config = SkinConfig::I();
    if (!config) return nullptr;
    // The first match in catalogue order wins, so the same skin is offered until it is unlocked.
    for (const SkinInfo& info : config->SkinInfos())
        if (!info.IsUnlocked() && info.IsUnlockBySpin && info.SkinGroup == group) return &info;
    return nullptr;
}

void PanelSpin::Start() {
    InitReward();
    ShowProgress();
}

void PanelSpin::ShowProgress() {
    if (!_uIProgress) return;
    int32_t count = CountSpin();
    _uIProgress->Fill(float(count) / float(kSpinsForFullBar));
    // The text stops at the full count, however many spins have been made.
    _uIProgress->SetText(std::to_string(std::min(count, kSpinsForFullBar)) + "/" +
                         std::to_string(kSpinsForFullBar));
}

void PanelSpin::InitReward() {
    _spinRewardInfos.clear();
    for (size_t i = 0; i < _configs.size(); ++i) {
        SpinRewardInfo info;
        info.Type = _configs[i];
        // The coin and label lists may be shorter than _configs; a slot beyond their end gets 0
        // coins or no label.
        int32_t coins = i < _coinReceives.size() ? _coinReceives[i] : 0;
        UIItemSpinReward* label = i < _uIItemSpinRewards.size() ? _uIItemSpinRewards[i] : nullptr;
        if (info.Type == TypeSpinReward::Coin) {
            info.Count = coins;
            if (label) label->Init(coins);
        } else if (info.Type == TypeSpinReward::Skin) {
            // Slot 1 draws from group 0 and any other skin slot from group 1.
            const SkinInfo* skin = LockSkinSpin(i == 1 ? 0 : 1);
            if (skin) {
                info.IDItem = int32_t(skin->TypeSkin);
                if (label) label->Init(skin->Icon, 1.5f, 0);
            } else {
                // With no locked skin left the slot becomes a coin slot, changed in both the prize
                // and the label so that the player is paid what the wheel shows.
                info.Type = TypeSpinReward::Coin;
                info.Count = coins;
                if (label) label->Init(_iconCoin, 0.85f, coins);
            }
        }
        // Added for every configured slot, which keeps positions here equal to the slot numbers
        // GetRandomReward returns.
        _spinRewardInfos.push_back(info);
    }
}

int32_t PanelSpin::GetRandomReward() const {
    // The same draw as one list holding slot i weight-i times: a position, then its slot.
    int total = 0;
    // Negative weights count as 0 here and in the loop below; the two must agree or the position
    // would land in the wrong slot.
    for (int32_t w : _percentReceives) total = Saturating::Add(total, std::max(w, 0));
    if (total <= 0) {
        Log::Error("PanelSpin: no slot has a positive weight");
        return -1;
    }
    // With weights 50, 30 and 20 the total is 100. A position of 65 is past the first 50, leaving
    // 15, which is under 30, so slot 1 is chosen.
    int position = Random::Range(0, total);
    for (size_t i = 0; i < _percentReceives.size(); ++i) {
        int w = std::max(_percentReceives[i], 0);
        if (position < w) return int32_t(i);
        position -= w;
    }
    return int32_t(_percentReceives.size()) - 1;
}

bool PanelSpin::StartSpin() {
    if (!_spin) return false;
    int32_t id = GetRandomReward();
    if (id < 0) return false;
    // The callback reads _idReward, which is set after Spin returns, so it must not run inside the
    // Spin call itself.
    bool accepted = _spin->Spin(id, [this] {
        if (_idReward >= 0 && size_t(_idReward) < _spinRewardInfos.size())
            OnSpinDone(_spinRewardInfos[size_t(_idReward)]);
    });
    // Leaves _idReward untouched on a refusal, so a spin already under way still pays its own
    // prize.
    if (!accepted) return false;
    _idReward = id;
    // The key is kept so that ReceiveReward or Close_Click can stop this sound later.
    if (SoundManager* sound = Sound()) _audioKeySpin = sound->PlaySFX(TypeSound::SFX_LuckySpin);
    return true;
}

void PanelSpin::FreeSpin_OnClick() {
    StartSpin();
}

void PanelSpin::WatchAdsSpin_OnClick() {
    if (OrvexBridge* bridge = OrvexBridge::instance()) {
        bridge->ShowRewarded([this] {
            // The day counter is clicked after an accepted spin, so a refused one does not touch
            // it.
            if (StartSpin() && _btnDayCount) _btnDayCount->ClickMe();
            if (OrvexBridge* b = OrvexBridge::instance()) b->LogEvent("watch_daily_lucky_spin");
        });
    }
    if (SoundManager* sound = Sound()) sound->PlaySFX(TypeSound::SFX_Click);
}

void PanelSpin::Close_Click() {
    if (SoundManager* sound = Sound()) sound->StopSFX(_audioKeySpin);
    // The wheel is finished while the panel's object is still active; the object is switched off
    // afterwards.
    if (_spin) _spin->Finish();
    gameObject().SetActive(false);
    if (SoundManager* sound = Sound()) sound->PlaySFX(TypeSound::SFX_Click);
}

// Takes the prize by value on purpose: the argument comes from _spinRewardInfos, and a skin prize
// makes ReceiveReward call InitReward, which clears that list. A reference would be left dangling.
void PanelSpin::OnSpinDone(SpinRewardInfo rewardInfo) {
    ReceiveReward(rewardInfo);
    if (DataManager* data = DataManager::I()) {
        // Raised before the event and ShowProgress, so both see the new count.
        data->SaveData().CountSpin = Saturating::Add(data->SaveData().CountSpin, 1);
        data->Save();
    }
    EventManager::OnSpin.Invoke();
    ShowProgress();
    if (SoundManager* sound = Sound()) sound->PlaySFX(TypeSound::SFX_RewardLuckySpin);
}

void PanelSpin::ReceiveReward(SpinRewardInfo rewardInfo) {
    if (SoundManager* sound = Sound()) sound->StopSFX(_audioKeySpin);
    if (rewardInfo.Type == TypeSpinReward::Coin) {
        GameMaster::SetMONEY(Saturating::Add(GameMaster::MONEY(), int64_t(rewardInfo.Count)));
    } else if (rewardInfo.Type == TypeSpinReward::Skin) {
        DataManager* data = DataManager::I();
        SkinConfig* config = SkinConfig::I();
        const SkinInfo* skin = config ? config->Get(rewardInfo.IDItem) : nullptr;
        // The cast turns a negative id into a huge number, so this one comparison rejects ids
        // below 0 as well as those past the end.
        if (!data || !skin || size_t(rewardInfo.IDItem) >= data->SaveData().SkinDatas.size()) {
            Log::Error("PanelSpin: skin " + std::to_string(rewardInfo.IDItem) +
                       " is not in the catalogue or the save");
            return;
        }
        data->SaveData().SkinDatas[size_t(rewardInfo.IDItem)] = true;
        data->Save();
        if (_uIReceiveSkin) _uIReceiveSkin->Show(skin->Icon);
        // Builds the slots again because the skin just won is no longer locked; its slot moves on
        // to the next locked skin or to coins.
        InitReward();
    }
}

}  // namespace rd
