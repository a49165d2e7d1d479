#include "player/PlayerController.h"

#include "core/GameMaster.h"
#include "platform/core/GameObject.h"
#include "player/PlayerMovement.h"
#include "player/RagdollControl.h"

namespace rd {

void PlayerController::Awake() {
    m_playerMovement = GetComponent<::rd::PlayerMovement>();
    m_ragdollControl = GetComponentInChildren<::rd::RagdollControl>(true);
}

void PlayerController::Init(const Vector3& initPoint) { transform().SetPosition(initPoint); }

void PlayerController::Active() {
    if (m_playerMovement) m_playerMovement->Active();
    m_isCanBreak = true;
}

void PlayerController::Break(PlayerBone&, const Vector3&, const Vector3&, const Vector3&) {
    if (_isEndGame) return;
}

void PlayerController::EndGame() { StartCoroutine(IE_EndGame()); }

Coroutine PlayerController::IE_EndGame() {
    co_await WaitForSeconds(0.5f);
    co_await WaitUntil([this] { return m_isCanBreak; });
    _isEndGame = true;
    co_await WaitForSeconds(1.0f);
    co_await WaitForSeconds(3.5f);
    if (GameMaster* master = GameMaster::I()) master->GameWin();
}

}  // namespace rd
