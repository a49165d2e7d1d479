#pragma once
// Bullet's discrete dynamics world, stepped as Bullet steps it, except that the list of
// predictive (continuous collision) contacts keeps its storage from one step to the next: Bullet
// frees it every step, so each step that predicts a contact allocates it again.
#include <btBulletDynamicsCommon.h>

namespace rd {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    /// Room for this many predictive contacts a step before the list grows.
    static constexpr int kPredictiveContacts = 64;

    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    /// Predictive contacts of the last step.
    int predictiveContacts() const { return m_predictiveManifolds.size(); }
    int predictiveCapacity() const { return m_predictiveManifolds.capacity(); }

protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace rd
