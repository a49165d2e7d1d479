#pragma once
// A pool asset: idle members on a last-in, first-out stack, new ones from the factory when it
// runs dry (no upper bound). Callers return each member once, to the pool it came from.
#include <type_traits>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "pooling/IFactory.h"
#include "pooling/IPool.h"
#include "pooling/PoolMemberCount.h"

namespace rd {

/// How a pool keeps an idle member. The pool outlives scenes, so an engine object is held by its
/// handle: one destroyed while idle (with its scene, say) is skipped, never handed out dangling.
template <class T>
struct PoolSlot {
    using type = T;
    static T Get(const T& slot) { return slot; }
    static bool Alive(const T&) { return true; }
};
template <class U>
requires std::is_base_of_v<Object, U>
struct PoolSlot<U*> {
    using type = Ref<U>;
    static U* Get(const Ref<U>& slot) { return slot.get(); }
    static bool Alive(const Ref<U>& slot) { return bool(slot); }
};

template <class T>
class PoolSO : public Asset, public IPool<T> {
public:
    std::vector<typename PoolSlot<T>::type> Available;  ///< used as a stack: the back is the top

    bool HasBeenPrewarmed() const { return m_hasBeenPrewarmed; }
    void SetHasBeenPrewarmed(bool value) { m_hasBeenPrewarmed = value; }

    virtual IFactory<T>* Factory() const = 0;
    virtual void SetFactory(IFactory<T>* factory) = 0;

    void Prewarm(int num) override {
        if (m_hasBeenPrewarmed) {
            Log::Warning("Pool " + name() + " has already been prewarmed.");
            return;
        }
        for (int i = 0; i < num; ++i) {
            T member = Create();
            if (!member) break;
            Available.push_back(member);
        }
        m_hasBeenPrewarmed = true;
    }

    /// The most recently returned idle member, else a new one; null when the pool has no factory.
    T Request() override {
        while (!Available.empty()) {
            typename PoolSlot<T>::type slot = Available.back();
            Available.pop_back();
            if (PoolSlot<T>::Alive(slot)) return PoolSlot<T>::Get(slot);
        }
        return Create();
    }

    virtual std::vector<T> Request(int num) {
        std::vector<T> members;
        members.reserve(num > 0 ? size_t(num) : 0);
        for (int i = 0; i < num; ++i) members.push_back(Request());
        return members;
    }

    void Return(T member) override { Available.push_back(member); }

    void Return(const std::vector<T>& members) {
        for (T member : members) Return(member);
    }

    /// What the engine does when the asset is disabled (unloaded): forget idle members.
    virtual void OnDisable() {
        Available.clear();
        m_hasBeenPrewarmed = false;
    }

protected:
    virtual T Create() {
        IFactory<T>* factory = Factory();
        if (!factory) {
            Log::Error("Pool " + name() + " has no factory");
            return T{};
        }
        T member = factory->Create();
        if (member) ++PoolMemberCount::made;
        return member;
    }

private:
    bool m_hasBeenPrewarmed = false;
};

}  // namespace rd
