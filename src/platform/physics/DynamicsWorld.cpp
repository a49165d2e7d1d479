#include "platform/physics/DynamicsWorld.h"

namespace rd {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    m_predictiveManifolds.reserve(kPredictiveContacts);
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Bullet's own release, in the same order, but resize(0) keeps the storage where clear() frees it.
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resize(0);
    if (m_nonStaticRigidBodies.size() > 0)
        createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
}

}  // namespace rd
