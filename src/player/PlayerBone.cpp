/*
 * Turns the physics contacts of a bone into bouncer pushes, break requests and the end of the
 * level, and draws the break on the bone's skins. A hit that passes every gate goes to
 * GamePlayController::BreakBone. The drawing is driven from outside: PlayerController's sequence
 * calls Break, whose tween feeds Show, and later UnBreak.
 */
#include "player/PlayerBone.h"

#include <cmath>

#include "core/GamePlayController.h"
#include "level/LayerManager.h"
#include "level/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "player/RagdollControl.h"
#include "util/UtilGame.h"

namespace rd {

void PlayerBone::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
}

void PlayerBone::Start() {
    // The skins' own materials (the fill of a break is set per bone) are made with the character,
    // not at its first break.
    for (const Ref<SkinnedMeshRenderer>& ref : _renders)
        if (SkinnedMeshRenderer* skin = ref.get()) skin->material();
}

void PlayerBone::OnDisable() {
    // The tween's callback holds a plain pointer to this bone, so it must not keep running once
    // the bone is disabled.
    m_tween.Kill();
}

void PlayerBone::OnCollisionEnter(const Collision& collision) {
    GamePlayController* game = GamePlayController::I();
    PlayerController* player = game ? game->PlayerController() : nullptr;
    if (!player || !collision.gameObject) return;
    const float now = Time::time();
    const GameObject& other = *collision.gameObject;

    // A push at 10.0 s blocks further pushes from any bone until 11.5 s. There is no return after
    // the push, so the same contact can go on to break the bone.
    if (other.CompareTag(Tag::Bouncer) && now >= player->TimeBouncer() + kBouncerSpacing) {
        player->SetTimeBouncer(now);
        RagdollControl* ragdoll = player->RagdollControl();
        if (ragdoll && ragdoll->RootRigidbody()) {
            float s = glm::length(ragdoll->RootRigidbody()->velocity());
            // The force goes to each body of the ragdoll: a root speed of 10 gives 2000 upward per
            // body.
            ragdoll->AddForce(Vector3(0, 1, 0) * kBouncerForce * s);
        }
    }

    if (!player->IsCanBreak()) return;
    if (!(now > player->TimeFall() + kBreakDelay)) return;
    // Only vertical speed counts, in either direction: -5 passes, exactly 4.5 does not. The
    // negated comparison also turns away a NaN.
    if (!_rigidbody || !(std::abs(_rigidbody->velocity().y) > kBreakSpeed)) return;
    LayerManager* layers = LayerManager::I();
    if (!layers || !UtilGame::IsInLayerMask(other, int32_t(layers->Enviroment()))) return;
    const ContactPoint& contact = collision.GetContact(0);
    game->BreakBone(*this, contact.point, contact.normal, _rigidbody->velocity());
}

void PlayerBone::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(Tag::FinalPlane)) return;
    if (GamePlayController* game = GamePlayController::I()) game->EndGame();
}

void PlayerBone::Break(float time, float delay) {
    // The skins' own materials exist by now (made at Start, or again here should a skin change
    // have replaced them), never in a frame of the fill tween.
    for (const Ref<SkinnedMeshRenderer>& ref : _renders)
        if (SkinnedMeshRenderer* skin = ref.get()) skin->material();
    // Ends a fill still in progress, or two tweens would write the same weights.
    m_tween.Kill();
    // The getter is a constant zero, so each fill starts from 0 whatever the skins show at that
    // moment.
    m_tween = Tweens::To<float>([] { return 0.0f; }, [this](const float& v) { Show(v); }, 100.0f, time)
                  .SetDelay(delay)
                  .SetEase(Ease::Linear)
                  .SetTarget(this);
}

void PlayerBone::Show(float v) {
    for (const Ref<SkinnedMeshRenderer>& ref : _renders) {
        SkinnedMeshRenderer* skin = ref.get();
        if (!skin) continue;
        // A skin without a mesh has no shapes to set but still gets its fill; v = 50 gives weights
        // of 50 and a fill of 0.5.
        int count = skin->sharedMesh() ? skin->sharedMesh()->blendShapeCount() : 0;
        for (int i = 0; i < count; ++i) skin->SetBlendShapeWeight(i, v);
        if (Material* m = skin->material()) m->SetFloat("_Fill", v / 100.0f);
    }
}

// Call this after the fill has finished: the tween is not killed here, and a running one would
// raise the values again.
void PlayerBone::UnBreak() {
    Show(0.0f);
}

Transform& PlayerBone::GetTarget() const {
    // Only the first entry is tried; if it is empty, the bone is used even when later entries have
    // a skin.
    if (!_renders.empty() && _renders[0]) return _renders[0]->transform();
    return transform();
}

}  // namespace rd
