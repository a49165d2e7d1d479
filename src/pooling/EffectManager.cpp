/*
 * Fills one list of inactive copies per effect kind on waking, then lends them out by activating
 * them. A copy's active flag is the only record that it is in use, so hiding it, by timer or by
 * the Hide methods, is what makes it available again. Lists are pruned before they are searched,
 * since callers may move copies under objects that get destroyed.
 */
#include "pooling/EffectManager.h"

#include <algorithm>

#include "base/EnumText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rd {
namespace {

// Copies destroyed with an object a caller parented them to are dropped rather than left to
// stop later requests.
void Prune(std::vector<Ref<GameObject>>& copies) {
    copies.erase(std::remove_if(copies.begin(), copies.end(), [](const Ref<GameObject>& c) { return !c; }),
                 copies.end());
}

}  // namespace

void EffectManager::Awake() {
    Singleton<EffectManager>::Awake();
    if (!IsRegisteredInstance()) return;
    for (const EffectObject& effect : _effects) {
        // The entry is made even without a template, leaving an empty list for which PlayEffect
        // returns null.
        std::vector<Ref<GameObject>>& copies = _mapper[effect.Type];
        if (!effect.Obj) continue;
        for (int i = 0; i < effect.CountInit; ++i) {
            GameObject* copy = Instantiate(effect.Obj, &transform());
            if (!copy) break;
            copies.push_back(copy);
            copy->SetActive(false);
        }
    }
}

GameObject* EffectManager::PlayEffect(TypeEffect type, const Vector3& pos, float time) {
    auto it = _mapper.find(type);
    if (it == _mapper.end()) return nullptr;
    std::vector<Ref<GameObject>>& copies = it->second;
    Prune(copies);
    // Templates are read only in Awake, so a kind whose copies have all been destroyed stays
    // empty.
    if (copies.empty()) return nullptr;
    for (Ref<GameObject>& ref : copies) {
        GameObject* copy = ref.get();
        if (copy->activeSelf()) continue;
        copy->transform().SetPosition(pos);
        // Activated after the move, so that an effect starting on activation starts at `pos`.
        copy->SetActive(true);
        if (time != 0) StartCoroutine(IE_Hide(copy, time));
        return copy;
    }
    Log::Warning("PLEASE ADD MORE POOL: " + NameOrNumber(type));
    // Clones an existing copy. With two copies both showing, a third request ends with three in
    // the list.
    GameObject* copy = Instantiate(*copies.front(), &transform());
    if (!copy) return nullptr;
    copy->transform().SetPosition(pos);
    copy->SetActive(true);
    if (time != 0) StartCoroutine(IE_Hide(copy, time));
    copies.push_back(copy);
    return copy;
}

// Holds the copy by Ref, so one destroyed during the wait reads as null afterwards.
Coroutine EffectManager::IE_Hide(Ref<GameObject> copy, float time) {
    co_await WaitForSeconds(time);
    if (!copy) co_return;
    // Brings the copy home from any object the caller attached it to, so it no longer shares that
    // object's fate.
    copy->transform().SetParent(&transform(), true);
    copy->SetActive(false);
}

void EffectManager::HideEffectOne(TypeEffect type) {
    auto it = _mapper.find(type);
    if (it == _mapper.end()) return;
    Prune(it->second);
    for (Ref<GameObject>& copy : it->second)
        if (copy->activeSelf()) copy->SetActive(false);
}

void EffectManager::HideEffectAll() {
    for (const EffectObject& effect : _effects) {
        auto it = _mapper.find(effect.Type);
        if (it == _mapper.end()) continue;
        Prune(it->second);
        for (Ref<GameObject>& copy : it->second) copy->SetActive(false);
    }
}

}  // namespace rd
