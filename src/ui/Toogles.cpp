/*
 * Runs the switches: Start copies a save flag into _isOn and draws it, and ClickMe flips that
 * copy, draws it and writes it back before saving and raising. FlagOf looks the flag up from _type
 * on each call, so no switch holds a pointer into the save record. Each variant supplies its own
 * Draw.
 */
#include "audio/SoundManager.h"
#include "base/BoolEventChannelSO.h"
#include "persistence/DataManager.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "ui/ToogleSoundGameObject.h"
#include "ui/ToogleSoundSide.h"
#include "ui/ToogleSoundSprite.h"

namespace rd {
namespace {

// Null without a data manager or for a value outside the enum. Start then draws the default off
// state, and a tap flips only _isOn.
bool* FlagOf(TypeToogle type) {
    DataManager* data = DataManager::I();
    if (!data) return nullptr;
    SaveData& record = data->SaveData();
    switch (type) {
        case TypeToogle::TooggleMusic:
            return &record.IsMusic;
        case TypeToogle::ToogleSound:
            return &record.IsSound;
        case TypeToogle::ToogleHapic:
            return &record.IsHapic;
    }
    return nullptr;
}

}  // namespace

void ToogleBase::Start() {
    if (bool* flag = FlagOf(_type)) _isOn = *flag;
    Draw(false);
}

void ToogleBase::WriteFlag() {
    if (bool* flag = FlagOf(_type)) *flag = _isOn;
}

void ToogleBase::ClickMe() {
    _isOn = !_isOn;
    Draw(true);
    // Comes before save and raise, so both run with the new state already in the record.
    WriteFlag();
    auto save = [] {
        if (DataManager* data = DataManager::I()) data->Save();
    };
    auto raise = [this] {
        if (_boolEventChannelSO) _boolEventChannelSO->RaiseEvent(_isOn);
    };
    if (RaiseBeforeSave()) {
        raise();
        save();
    } else {
        save();
        raise();
    }
    if (PlaysClick())
        if (SoundManager* sound = SoundManager::I()) sound->PlaySFX(TypeSound::SFX_Click);
}

void ToogleSoundGameObject::Draw(bool) {
    if (_objectOnOff[0]) _objectOnOff[0]->SetActive(_isOn);
    if (_objectOnOff[1]) _objectOnOff[1]->SetActive(!_isOn);
}

void ToogleSoundSprite::Draw(bool) {
    if (_img) _img->sprite = _spriteOnOff[_isOn ? 0 : 1];
}

void ToogleSoundSide::Start() {
    // The base Start draws at once and Draw reckons from _initPos, so the position must be taken
    // first.
    if (_scrollRect) _initPos = _scrollRect->anchoredPosition3D();
    ToogleBase::Start();
}

void ToogleSoundSide::OnDisable() {
    m_slide.Kill(false);
}

void ToogleSoundSide::Draw(bool animate) {
    if (!_scrollRect) return;
    // A tap during a slide takes over from where the knob stands.
    m_slide.Kill(false);
    // Reckoned from the fixed start, so repeated taps cannot drift: start x 40 and _deltaScroll 60
    // give 40 when on, -20 when off.
    float target = _isOn ? _initPos.x : _initPos.x - _deltaScroll;
    m_slide = Tweens::DOAnchorPosX(*_scrollRect, target, animate ? _timeScroll : 0.0f);
}

}  // namespace rd
