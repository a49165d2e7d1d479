#pragma once
// Capsule-versus-box contacts in closed form, in place of Bullet's general GJK/EPA pair test
// (which samples both shapes' support functions dozens of times per pair and substep). Both
// shapes are treated as Bullet treats them: the capsule as its core segment grown by its radius,
// the box as its core (half extents less the margin) grown by the margin. So the distance, normal
// and witness points match GJK's, while a capsule lying along a face reports both of its ends at
// once instead of gathering the second one over later steps.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

class btPersistentManifold;

namespace rd {

class CapsuleBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    /// One contact, seen from the box: `normal` points from the box towards the capsule,
    /// `pointOnBox` lies on the box's rounded surface, `distance` < 0 when they overlap.
    struct Contact {
        btVector3 normal;
        btVector3 pointOnBox;
        btScalar distance;
    };
    struct Capsule {
        btTransform pose;
        btScalar radius;
        btScalar halfHeight;  ///< of the core segment
        int axis;             ///< local axis of the segment (0, 1, 2)
    };
    struct Box {
        btTransform pose;
        btVector3 halfExtents;  ///< of the core, margin excluded
        btScalar margin;
    };

    /// Contacts no farther apart than `maxDistance`, nearest first: none, the nearest one, or
    /// with it the far end of the segment when that end is also near the box. Returns the count.
    static int Contacts(const Capsule& capsule, const Box& box, btScalar maxDistance, Contact out[2]);

    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* m_manifold = nullptr;
    bool m_ownManifold = false;
    bool m_swapped;  ///< body0 is the box
};

}  // namespace rd
