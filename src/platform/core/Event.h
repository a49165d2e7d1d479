#pragma once
// An ordered list of callbacks. Subscribing (object, &T::Method) gives the entry an identity, so
// unsubscribing with the same pair removes the last equal entry. A raise calls the list as it was
// when the raise began: entries added during it are first called by the next raise, entries
// removed during it are still called in this one. The list is copied only when it is changed
// while a raise is walking it, so steady raises allocate nothing.
//
// A subscriber that is an engine object (component, game object) is held by its handle: once it
// is destroyed its entries are never called and a raise drops them, even if it never unsubscribed.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/EventCount.h"
#include "platform/core/Object.h"

namespace rd {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    ~Event() { Clear(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...)) {
        Add({object, HandleOf(object), KeyOf(method),
             [object, method](Args... args) { (object->*method)(args...); }});
    }
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        RemoveLast(object, KeyOf(method));
    }
    template <class T>
    bool Contains(T* object, void (T::*method)(Args...)) const {
        if (!m_list) return false;
        const Key key = KeyOf(method);
        for (const Entry& e : *m_list)
            if (e.object == object && e.method == key) return true;
        return false;
    }
    /// An anonymous callback, removable by its owner token; an engine object as owner also ends
    /// the subscription when it is destroyed.
    template <class T>
    void Subscribe(const T* owner, Callback callback) {
        Add({owner, HandleOf(owner), Key{}, std::move(callback)});
    }
    void Unsubscribe(const void* owner) { RemoveLast(owner, Key{}); }
    /// A callback nobody removes (scene wiring made for the object's whole life).
    void AddListener(Callback callback) { Add({nullptr, ObjectHandle{}, Key{}, std::move(callback)}); }

    void Invoke(Args... args) const {
        if (!m_list || m_list->empty()) return;
        DropDead();
        std::shared_ptr<const std::vector<Entry>> snapshot = m_list;
        for (const Entry& e : *snapshot)
            if (e.Alive()) e.callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool empty() const { return !m_list || m_list->empty(); }
    size_t Count() const { return m_list ? m_list->size() : 0; }
    void Clear() {
        if (m_list) EventCount::Removed(m_list->size());
        m_list.reset();
    }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        const void* object;
        ObjectHandle handle;  ///< null unless the subscriber is an engine object
        Key method;
        Callback callback;

        bool Alive() const { return handle.IsNull() || Object::Resolve(handle) != nullptr; }
    };

    template <class T>
    static ObjectHandle HandleOf(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>)
            return object ? static_cast<const Object*>(object)->GetHandle() : ObjectHandle{};
        else
            return {};
    }

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    std::vector<Entry>& Writable() const {
        if (!m_list)
            m_list = std::make_shared<std::vector<Entry>>();
        else if (m_list.use_count() > 1)
            m_list = std::make_shared<std::vector<Entry>>(*m_list);
        return *m_list;
    }
    void Add(Entry entry) {
        Writable().push_back(std::move(entry));
        EventCount::Added(1);
    }
    void DropDead() const {
        bool any = false;
        for (const Entry& e : *m_list) any = any || !e.Alive();
        if (!any) return;
        std::vector<Entry>& list = Writable();
        size_t before = list.size();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.Alive(); }),
                   list.end());
        EventCount::Removed(before - list.size());
    }
    void RemoveLast(const void* object, const Key& method) {
        if (!m_list) return;
        for (size_t i = m_list->size(); i-- > 0;) {
            const Entry& e = (*m_list)[i];
            // A dead subscriber's address may have been reused by the caller: never match it.
            if (e.object == object && e.method == method && e.Alive()) {
                std::vector<Entry>& list = Writable();
                list.erase(list.begin() + std::ptrdiff_t(i));
                EventCount::Removed(1);
                return;
            }
        }
    }

    mutable std::shared_ptr<std::vector<Entry>> m_list;  ///< mutable: a raise drops dead entries
};

}  // namespace rd
