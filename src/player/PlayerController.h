#pragma once
// The character of a normal level: placed at the spawn point, started by Play, walks until it
// steps off the platform, then falls as a ragdoll. Each bone break runs a slow-motion x-ray
// sequence (time scale 0.65 for 2.5 s, then 0.5 s before the next break); the end sequence
// wins the level at least 5 s after the finish plane.
#include "audio/AudioCueKey.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class Animator;
class PlayerBone;
class PlayerMovement;
class RagdollControl;

class PlayerController : public Behaviour {
public:
    Ref<::rd::Animator> _animator;
    float _forceStartFall = 1000;
    float _forceWhenCollision = 500;
    bool _isEndGame = false;
    AudioCueKey _audioWind = AudioCueKey::Invalid;

    static constexpr float kSlowMotion = 0.65f;  ///< time scale of a break sequence
    static constexpr float kBreakHold = 2.5f;    ///< seconds (scaled) of slow motion
    static constexpr float kBreakRest = 0.5f;    ///< seconds before bones may break again

    ::rd::Animator* Animator() const;
    ::rd::PlayerMovement* PlayerMovement() const;
    ::rd::RagdollControl* RagdollControl() const;
    bool IsCanBreak() const { return m_isCanBreak; }
    float TimeFall() const { return m_timeFall; }
    float TimeBouncer() const { return m_timeBouncer; }
    void SetTimeBouncer(float t) { m_timeBouncer = t; }

    void Awake() override;
    /// World position := initPoint.
    void Init(const Vector3& initPoint);
    void Active();
    void StartFall();
    /// The slow-motion break sequence; nothing once the end sequence has frozen the character.
    void Break(PlayerBone& playerBone, const Vector3& point, const Vector3& normal, const Vector3& vel);
    void EndGame();
    /// The selected skin is Lady.
    bool IsWoman() const;

private:
    Coroutine IE_Break(Ref<PlayerBone> bone, Vector3 point, Vector3 normal, Vector3 vel);
    Coroutine IE_EndGame();

    Ref<::rd::PlayerMovement> m_playerMovement;
    Ref<::rd::RagdollControl> m_ragdollControl;
    bool m_isCanBreak = false;
    float m_timeFall = 0;
    float m_timeBouncer = 0;
};

}  // namespace rd
