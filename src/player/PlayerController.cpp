/*
 * Runs the normal-level character through its stages: placement, walking, fall, bone breaks and
 * the end. PlayerMovement calls StartFall when the ground is lost, which hands the body from the
 * animator to the ragdoll. Breaks and the end run as coroutines that meet in two flags:
 * m_isCanBreak is closed while a break sequence plays, and _isEndGame refuses new sequences once
 * the end has frozen the body. Awake must come first, since it finds the movement and ragdoll
 * parts the other methods use.
 */
#include "player/PlayerController.h"

#include "audio/SoundManager.h"
#include "base/TimeScale.h"
#include "camera/CameraManager.h"
#include "core/GameMaster.h"
#include "persistence/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vcam/VirtualCamera.h"
#include "player/PlayerBone.h"
#include "player/PlayerMovement.h"
#include "player/RagdollControl.h"
#include "pooling/EffectManager.h"
#include "ui/PanelInGame.h"
#include "ui/UIManager.h"
#include "ui/UIProgressBar.h"

namespace rd {

Animator* PlayerController::Animator() const {
    return _animator.get();
}
PlayerMovement* PlayerController::PlayerMovement() const {
    return m_playerMovement.get();
}
RagdollControl* PlayerController::RagdollControl() const {
    return m_ragdollControl.get();
}
namespace {

PanelInGame* InGamePanel() {
    UIManager* ui = UIManager::I();
    return ui ? ui->GetPanel<PanelInGame>() : nullptr;
}

// Without a SoundManager the result is Invalid, the same value _audioWind holds before any fall.
AudioCueKey Play(TypeSound sound) {
    SoundManager* sounds = SoundManager::I();
    return sounds ? sounds->PlaySFX(sound) : AudioCueKey::Invalid;
}

}  // namespace

void PlayerController::Awake() {
    m_playerMovement = GetComponent<::rd::PlayerMovement>();
    // The true argument includes inactive children, so a ragdoll that is switched off is found
    // too.
    m_ragdollControl = GetComponentInChildren<::rd::RagdollControl>(true);
}

void PlayerController::Init(const Vector3& initPoint) {
    transform().SetPosition(initPoint);
}

void PlayerController::Active() {
    if (m_playerMovement) m_playerMovement->Active();
    // The break gate starts closed and opens here for the first time; IE_EndGame waits on it, so
    // the end sequence cannot finish unless this has run.
    m_isCanBreak = true;
}

// With no DataManager this is false, and the man's sounds are played.
bool PlayerController::IsWoman() const {
    DataManager* data = DataManager::I();
    return data && data->SaveData().IDSkinSelected == int32_t(TypeSkin::Lady);
}

void PlayerController::StartFall() {
    // The animator stops before the ragdoll takes over, so the two do not both drive the bones.
    if (_animator) _animator->SetEnabled(false);
    // Sets the movement's fall flag, which keeps its Update from calling StartFall again.
    if (m_playerMovement) m_playerMovement->StartFall();
    // PlayerBone counts its kBreakDelay from this time.
    m_timeFall = Time::time();
    if (CameraManager* cameras = CameraManager::I()) cameras->SetBrainUpdateInFixedStep(true);
    Play(IsWoman() ? TypeSound::SFX_Screaming_Women : TypeSound::SFX_Screaming_Man);
    // The key is kept because EndGame needs it to stop the wind.
    _audioWind = Play(TypeSound::SFX_Wind);
    if (m_ragdollControl) {
        // The bodies must leave the kinematic state before the push, as forces do not move
        // kinematic bodies. With the default 1000 each body gets 1000 forward and 1000 up, a
        // launch at 45 degrees.
        m_ragdollControl->SetActiveRagdoll(true);
        m_ragdollControl->SetVelocity(Vector3(0.0f));
        m_ragdollControl->AddForce(_forceStartFall * (transform().forward() + Vector3(0, 1, 0)));
    }
    Trace::Event("fall_start");
}

void PlayerController::Break(PlayerBone& playerBone, const Vector3& point, const Vector3& normal,
                             const Vector3& vel) {
    // Only the end state is tested here; the m_isCanBreak gate is tested earlier, in
    // PlayerBone::OnCollisionEnter.
    if (_isEndGame) return;
    StartCoroutine(IE_Break(&playerBone, point, normal, vel));
}

// The vectors are taken by value because the coroutine outlives the call and reads them after its
// waits. The bone is held as a Ref and tested again on each use.
Coroutine PlayerController::IE_Break(Ref<PlayerBone> bone, Vector3 point, Vector3 normal, Vector3 vel) {
    Play(IsWoman() ? TypeSound::SFX_Break_Bone_Woman : TypeSound::SFX_Break_Bone_Man);
    // Closes the gate for the whole sequence, which also suspends the joystick steering in
    // PlayerMovement::HandleInput.
    m_isCanBreak = false;
    if (m_ragdollControl) {
        // With gravity off and a tenth of its speed left, the body hangs almost still during the
        // close view.
        m_ragdollControl->SetGravity(false);
        m_ragdollControl->DivideVelocity(10);
    }
    PanelInGame* panel = InGamePanel();
    if (panel) panel->ShowUIXray(0.25f);
    Transform* target = bone ? &bone->GetTarget() : nullptr;
    CameraManager* cameras = CameraManager::I();
    if (cameras) {
        cameras->ShowCameraXRay(target);
        if (cameras->MainCam()) cameras->MainCam()->gameObject().SetActive(false);
        if (cameras->XRayCam()) cameras->XRayCam()->gameObject().SetActive(true);
        cameras->SetXRayCamTarget(target);
        if (cameras->XRayCam()) cameras->XRayCam()->gameObject().SetActive(true);
    }
    if (target) {
        if (EffectManager* effects = EffectManager::I())
            if (GameObject* effect =
                    effects->PlayEffect(TypeEffect::Eff_Break_Bone, target->position(), 2.5f))
                effect->transform().SetParent(target);
    }
    // A puff of dust where the body struck the level, so the hit reads in the break view.
    if (EffectManager* effects = EffectManager::I())
        effects->PlayEffect(TypeEffect::FX_Explosian_Dust, point, 1.5f);
    TimeScale::SetGameplay(kSlowMotion);
    // The 0.85 s delay and 1.5 s run add up to 2.35 s, just inside the 2.5 s hold, so the fill is
    // complete before UnBreak clears it.
    if (bone) bone->Break(1.5f, 0.85f);
    co_await WaitForSeconds(kBreakHold);

    if (bone) bone->UnBreak();
    TimeScale::SetGameplay(1.0f);
    if (m_ragdollControl) {
        // Throws the body off the surface in proportion to the impact: a speed of 6 with the
        // default 500 gives 3000 along the normal on each body.
        m_ragdollControl->AddForce(normal * _forceWhenCollision * glm::length(vel));
        m_ragdollControl->SetGravity(true);
    }
    // The panel and the camera manager are looked up again, since either may have gone during the
    // wait.
    if ((panel = InGamePanel())) panel->HideUIXRay();
    if ((cameras = CameraManager::I())) {
        cameras->HideCameraXRay();
        if (cameras->MainCam()) cameras->MainCam()->gameObject().SetActive(true);
        if (cameras->XRayCam()) cameras->XRayCam()->gameObject().SetActive(false);
    }
    co_await WaitForSeconds(kBreakRest);
    m_isCanBreak = true;
}

void PlayerController::EndGame() {
    if (SoundManager* sounds = SoundManager::I()) sounds->StopSFX(_audioWind);
    // Stops walking and steering at once, while the ragdoll keeps moving until IE_EndGame freezes
    // it.
    if (m_playerMovement) m_playerMovement->DeActive();
    StartCoroutine(IE_EndGame());
}

Coroutine PlayerController::IE_EndGame() {
    co_await WaitForSeconds(0.5f);
    // Lets a running break sequence finish, so time scale, gravity and cameras are restored before
    // the body is frozen.
    co_await WaitUntil([this] { return m_isCanBreak; });
    _isEndGame = true;
    if (m_ragdollControl) {
        m_ragdollControl->SetVelocity(Vector3(0.0f));
        // The result is final and the sequence only waits: the limbs may rest once they settle.
        for (const Ref<Rigidbody>& body : m_ragdollControl->_rigidbodys)
            if (body) body->SetSleepingAllowed(true);
    }
    co_await WaitForSeconds(1.0f);
    if (m_ragdollControl && m_ragdollControl->RootIK())
        if (EffectManager* effects = EffectManager::I())
            effects->PlayEffect(TypeEffect::FX_Explosian_Stone, m_ragdollControl->RootIK()->position(), 2.5f);
    if (PanelInGame* panel = InGamePanel())
        if (panel->UIProgressBar()) panel->UIProgressBar()->ShowBreakChar();
    co_await WaitForSeconds(3.5f);
    // The fixed waits add up to 0.5 + 1 + 3.5 = 5 s; an unfinished break sequence adds to that.
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

}  // namespace rd
