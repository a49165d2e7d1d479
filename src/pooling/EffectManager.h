#pragma once
// Short visual effects from per-kind lists of pre-made copies, children of the manager and
// inactive until used. An exhausted kind warns and grows by one copy for good.
#include <map>
#include <vector>

#include "base/GameTypes.h"
#include "base/Singleton.h"
#include "platform/core/Math.h"
#include "pooling/EffectObject.h"

namespace rd {

class GameObject;

class EffectManager : public Singleton<EffectManager> {
public:
    std::vector<EffectObject> _effects;
    std::map<TypeEffect, std::vector<Ref<GameObject>>> _mapper;

    void Awake() override;
    /// Shows the first idle copy of `type` at `pos`; `time` != 0 hides it after that many
    /// seconds. Null when the kind has no copies.
    GameObject* PlayEffect(TypeEffect type, const Vector3& pos, float time);
    void HideEffectOne(TypeEffect type);
    void HideEffectAll();

private:
    Coroutine IE_Hide(Ref<GameObject> copy, float time);
};

}  // namespace rd
