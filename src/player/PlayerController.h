#pragma once
// The character of a normal level: placed at the spawn point, started by Play, falls as a
// ragdoll and, once the fall is over, wins the level through its end sequence. Walking,
// falling and the break sequence come with the physics integration.
#include "audio/AudioCueKey.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class PlayerBone;
class PlayerMovement;
class RagdollControl;

class PlayerController : public Behaviour {
public:
    float _forceStartFall = 1000;
    float _forceWhenCollision = 500;
    bool _isEndGame = false;
    AudioCueKey _audioWind = AudioCueKey::Invalid;

    ::rd::PlayerMovement* PlayerMovement() const { return m_playerMovement; }
    ::rd::RagdollControl* RagdollControl() const { return m_ragdollControl; }
    bool IsCanBreak() const { return m_isCanBreak; }
    float TimeFall() const { return m_timeFall; }
    float TimeBouncer() const { return m_timeBouncer; }
    void SetTimeBouncer(float t) { m_timeBouncer = t; }

    void Awake() override;
    /// World position := initPoint.
    void Init(const Vector3& initPoint);
    void Active();
    /// The slow-motion break sequence; nothing once the end sequence has frozen the character.
    void Break(PlayerBone& playerBone, const Vector3& point, const Vector3& normal, const Vector3& vel);
    void EndGame();

private:
    Coroutine IE_EndGame();

    ::rd::PlayerMovement* m_playerMovement = nullptr;
    ::rd::RagdollControl* m_ragdollControl = nullptr;
    bool m_isCanBreak = false;
    float m_timeFall = 0;
    float m_timeBouncer = 0;
};

}  // namespace rd
