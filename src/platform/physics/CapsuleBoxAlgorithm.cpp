#include "platform/physics/CapsuleBoxAlgorithm.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace rd {
namespace {

// Below this gap (m) between the cores the closest-point normal is too noisy to use, and the
// pair is resolved as overlapping.
constexpr btScalar kCoreTouch = 1e-5f;
// A second contact nearer than this (m) along the segment to the first would only duplicate it.
constexpr btScalar kMinSpacing = 0.02f;

btScalar DistanceSquared(const btVector3& p, const btVector3& h) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar excess = std::abs(p[i]) - h[i];
        if (excess > 0) sum += excess * excess;
    }
    return sum;
}

btVector3 Clamp(const btVector3& p, const btVector3& h) {
    return btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                     std::clamp(p.z(), -h.z(), h.z()));
}

// The parameter t in [0, 1] of the point of segment a + t d nearest to the box [-h, h], and its
// squared distance. The squared distance is convex in t and quadratic between the parameters
// where the segment crosses a slab plane, so each piece is minimised in closed form.
btScalar ClosestOnSegment(const btVector3& a, const btVector3& d, const btVector3& h, btScalar& bestT) {
    btScalar cuts[8];
    int count = 0;
    cuts[count++] = 0;
    cuts[count++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-12)) continue;
        for (const btScalar plane : {-h[i], h[i]}) {
            const btScalar t = (plane - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar best = DistanceSquared(a, h);
    bestT = 0;
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar lo = cuts[k], hi = cuts[k + 1];
        if (hi - lo <= 0) continue;
        const btVector3 mid = a + d * ((lo + hi) * btScalar(0.5));
        // Within the piece each axis is either inside its slab or beyond one fixed face.
        btScalar alpha = 0, beta = 0;
        for (int i = 0; i < 3; ++i) {
            if (mid[i] > h[i]) {
                alpha += d[i] * d[i];
                beta += d[i] * (a[i] - h[i]);
            } else if (mid[i] < -h[i]) {
                alpha += d[i] * d[i];
                beta += d[i] * (a[i] + h[i]);
            }
        }
        btScalar t = alpha > 0 ? std::clamp(-beta / alpha, lo, hi) : lo;
        for (const btScalar candidate : {t, hi}) {
            const btScalar f = DistanceSquared(a + d * candidate, h);
            if (f < best) {
                best = f;
                bestT = candidate;
            }
        }
    }
    return best;
}

// The segment overlaps the core box: the axis of least push-out among the box's faces and the
// segment crossed with its edges, the contacts at the ends of the part inside the box.
int Overlapping(const btVector3& a, const btVector3& d, const btVector3& h, btScalar grow,
                btVector3 normals[2], btVector3 points[2], btScalar distances[2]) {
    const btVector3 b = a + d;
    btVector3 axis(0, 1, 0);
    btScalar least = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar up = h[i] - std::min(a[i], b[i]);
        const btScalar down = h[i] + std::max(a[i], b[i]);
        if (up < least) {
            least = up;
            axis = btVector3(0, 0, 0);
            axis[i] = 1;
        }
        if (down < least) {
            least = down;
            axis = btVector3(0, 0, 0);
            axis[i] = -1;
        }
    }
    const btScalar length = d.length();
    if (length > btScalar(1e-6)) {
        const btVector3 u = d / length;
        for (int i = 0; i < 3; ++i) {
            btVector3 e(0, 0, 0);
            e[i] = 1;
            btVector3 n = u.cross(e);
            const btScalar len = n.length();
            if (len < btScalar(1e-3)) continue;
            n /= len;
            btScalar p = n.dot(a);
            if (p < 0) {
                n = -n;
                p = -p;
            }
            const btScalar reach =
                h.x() * std::abs(n.x()) + h.y() * std::abs(n.y()) + h.z() * std::abs(n.z());
            // Faces win ties: their contacts sit where the segment is deepest.
            if (reach - p < least - btScalar(1e-6)) {
                least = reach - p;
                axis = n;
            }
        }
    }
    // The part of the segment inside the core box.
    btScalar t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-12)) continue;
        btScalar s0 = (-h[i] - a[i]) / d[i], s1 = (h[i] - a[i]) / d[i];
        if (s0 > s1) std::swap(s0, s1);
        t0 = std::max(t0, s0);
        t1 = std::min(t1, s1);
    }
    if (t0 > t1) t0 = t1 = std::clamp((t0 + t1) * btScalar(0.5), btScalar(0), btScalar(1));
    const btScalar reach =
        h.x() * std::abs(axis.x()) + h.y() * std::abs(axis.y()) + h.z() * std::abs(axis.z());
    int count = 0;
    for (const btScalar t : {t0, t1}) {
        if (count == 1 && (t1 - t0) * length < kMinSpacing) break;
        const btVector3 q = a + d * t;
        normals[count] = axis;
        points[count] = q;
        distances[count] = axis.dot(q) - reach - grow;
        ++count;
    }
    if (count == 2 && distances[1] < distances[0]) {
        std::swap(points[0], points[1]);
        std::swap(distances[0], distances[1]);
    }
    return count;
}

}  // namespace

int CapsuleBoxAlgorithm::Contacts(const Capsule& capsule, const Box& box, btScalar maxDistance,
                                  Contact out[2]) {
    // Everything in the box's frame.
    const btTransform toBox = box.pose.inverseTimes(capsule.pose);
    const btVector3 u = toBox.getBasis().getColumn(capsule.axis) * capsule.halfHeight;
    const btVector3 a = toBox.getOrigin() - u;
    const btVector3 d = u * btScalar(2);
    const btVector3& h = box.halfExtents;
    const btScalar grow = capsule.radius + box.margin;
    // A body blown up to NaN or infinity gets no contact that would hand it on to the box.
    if (!std::isfinite(a.x() + a.y() + a.z() + d.x() + d.y() + d.z())) return 0;
    // Most pairs the broadphase passes are apart along one of the box's axes.
    const btVector3 b = a + d;
    for (int i = 0; i < 3; ++i)
        if (std::min(a[i], b[i]) > h[i] + grow + maxDistance ||
            std::max(a[i], b[i]) < -h[i] - grow - maxDistance)
            return 0;

    btVector3 normals[2], points[2];
    btScalar distances[2];
    int count = 0;
    btScalar t = 0;
    const btScalar gap2 = ClosestOnSegment(a, d, h, t);
    if (gap2 < kCoreTouch * kCoreTouch) {
        count = Overlapping(a, d, h, grow, normals, points, distances);
    } else {
        const btVector3 q = a + d * t;
        const btScalar gap = std::sqrt(gap2);
        normals[0] = (q - Clamp(q, h)) / gap;
        points[0] = q;
        distances[0] = gap - grow;
        count = 1;
        // The far end, for a capsule lying along the box.
        const btScalar end = t < btScalar(0.5) ? 1 : 0;
        const btVector3 e = a + d * end;
        const btVector3 onBox = Clamp(e, h);
        const btScalar endGap = (e - onBox).length();
        if (std::abs(end - t) * d.length() >= kMinSpacing && endGap > kCoreTouch &&
            endGap - grow <= maxDistance) {
            normals[1] = (e - onBox) / endGap;
            points[1] = e;
            distances[1] = endGap - grow;
            count = 2;
        }
    }
    int written = 0;
    const btMatrix3x3& basis = box.pose.getBasis();
    for (int i = 0; i < count; ++i) {
        if (distances[i] > maxDistance) continue;
        Contact& c = out[written++];
        c.normal = basis * normals[i];
        // On the box's rounded surface: back from the segment by the radius and the distance.
        c.pointOnBox = box.pose(points[i] - normals[i] * (capsule.radius + distances[i]));
        c.distance = distances[i];
    }
    return written;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), m_manifold(ci.m_manifold), m_swapped(swapped) {
    if (m_manifold) return;
    const btCollisionObject* capsule = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
    if (m_dispatcher->needsCollision(capsule, box)) {
        m_manifold = m_dispatcher->getNewManifold(capsule, box);
        m_ownManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (m_ownManifold && m_manifold) m_dispatcher->releaseManifold(m_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (!m_manifold) return;
    const btCollisionObjectWrapper* capsuleWrap = m_swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = m_swapped ? body0 : body1;
    const auto* capsuleShape = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* boxShape = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const Capsule capsule{capsuleWrap->getWorldTransform(), capsuleShape->getRadius(),
                          capsuleShape->getHalfHeight(), capsuleShape->getUpAxis()};
    const Box box{boxWrap->getWorldTransform(), boxShape->getHalfExtentsWithoutMargin(),
                  boxShape->getMargin()};
    result->setPersistentManifold(m_manifold);
    Contact contacts[2];
    const int count = Contacts(
        capsule, box, m_manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold,
        contacts);
    // The manifold's own order decides which side a point and normal are given for: a shared
    // (compound) manifold may hold the box first.
    const bool boxFirst = m_manifold->getBody0() == boxWrap->getCollisionObject();
    for (int i = 0; i < count; ++i) {
        const Contact& c = contacts[i];
        if (boxFirst)
            result->addContactPoint(-c.normal, c.pointOnBox + c.normal * c.distance, c.distance);
        else
            result->addContactPoint(c.normal, c.pointOnBox, c.distance);
    }
    if (m_ownManifold && m_manifold->getNumContacts() > 0) result->refreshContactPoints();
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_manifold && m_ownManifold) manifolds.push_back(m_manifold);
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(ci, body0, body1, m_swapped);
}

}  // namespace rd
