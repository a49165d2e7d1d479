/*
 * Adds activation and parenting to the base pool's stack. Create and Return both park a member
 * inactive under the root, so Request can switch it on alike whether it was idle or newly made. A
 * requested member stays under the root until its user moves it.
 */
#pragma once
// A pool of components whose idle members sit deactivated under a pool root object, made on
// first use and placed under `_parent`.
#include "platform/core/GameObject.h"
#include "pooling/PoolSO.h"

namespace rd {

template <class T>
class ComponentPoolSO : public PoolSO<T*> {
public:
    Ref<Transform> _poolRoot;
    Ref<Transform> _parent;

    Transform& PoolRoot() {
        if (!_poolRoot) {
            GameObject* root = GameObject::Create(this->name());
            _poolRoot = &root->transform();
            root->transform().SetParent(_parent.get(), true);
        }
        return *_poolRoot;
    }

    void SetParent(Transform* t) {
        // Stored first, because PoolRoot may make the root here and reads `_parent` to place it.
        _parent = t;
        PoolRoot().SetParent(_parent.get(), true);
    }

    T* Request() override {
        T* member = PoolSO<T*>::Request();
        if (member) member->gameObject().SetActive(true);
        return member;
    }
    using PoolSO<T*>::Request;

    void Return(T* member) override {
        if (!member) return;
        member->transform().SetParent(&PoolRoot(), true);
        member->gameObject().SetActive(false);
        PoolSO<T*>::Return(member);
    }
    using PoolSO<T*>::Return;

    void OnDisable() override {
        PoolSO<T*>::OnDisable();
        // Takes along whatever still sits under the root, lent members included. `_parent` is
        // kept, so a later PoolRoot call makes a new root in the same place.
        if (_poolRoot) Destroy(&_poolRoot->gameObject());
    }

protected:
    T* Create() override {
        T* member = PoolSO<T*>::Create();
        if (!member) return nullptr;
        member->transform().SetParent(&PoolRoot(), true);
        member->gameObject().SetActive(false);
        return member;
    }
};

}  // namespace rd
