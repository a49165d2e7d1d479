#pragma once
// An ordered list of callbacks. Subscribing (object, &T::Method) gives the entry an identity, so
// unsubscribing with the same pair removes the last equal entry. A raise calls the list as it was
// when the raise began: entries added during it are first called by the next raise, entries
// removed during it are still called in this one. The list is copied only when it is changed
// while a raise is walking it, into the storage of the list such a change last left behind, so
// steady raises allocate nothing, nor does a handler that unsubscribes itself once that storage
// exists.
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
        // Called through a plain function of the entry's own fields: copying the entry copies no
        // callback.
        Add({object, HandleOf(object), KeyOf(method), &CallMethod<T>, Callback{}});
    }
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        RemoveLast(object, KeyOf(method));
    }
    template <class T>
    bool Contains(T* object, void (T::*method)(Args...)) const {
        if (!m_list) return false;
        const Key key = KeyOf(method);
        for (const Entry& e : m_list->entries)
            if (e.object == object && e.method == key) return true;
        return false;
    }
    /// An anonymous callback, removable by its owner token; an engine object as owner also ends
    /// the subscription when it is destroyed.
    template <class T>
    void Subscribe(const T* owner, Callback callback) {
        Add({owner, HandleOf(owner), Key{}, nullptr, std::move(callback)});
    }
    void Unsubscribe(const void* owner) { RemoveLast(owner, Key{}); }
    /// A callback nobody removes (scene wiring made for the object's whole life).
    void AddListener(Callback callback) {
        Add({nullptr, ObjectHandle{}, Key{}, nullptr, std::move(callback)});
    }

    void Invoke(Args... args) const {
        if (!m_list || m_list->entries.empty()) return;
        DropDead();
        std::shared_ptr<List> snapshot = m_list;
        Walk walk{*snapshot};
        for (const Entry& e : snapshot->entries)
            if (e.Alive()) e.Call(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    /// Makes now the storage that a change during a raise copies the list into, for `entries`
    /// subscribers: an event whose handlers unsubscribe as they are called then allocates nothing
    /// when that first happens during play.
    void ReserveForChangesDuringRaise(size_t entries) {
        if (!m_list) m_list = std::make_shared<List>();
        m_list->entries.reserve(entries);
        if (!m_list->spare) m_list->spare = std::make_shared<List>();
        m_list->spare->entries.reserve(entries);
    }

    bool empty() const { return !m_list || m_list->entries.empty(); }
    size_t Count() const { return m_list ? m_list->entries.size() : 0; }
    void Clear() {
        if (m_list) EventCount::Removed(m_list->entries.size());
        m_list.reset();
    }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        const void* object;
        ObjectHandle handle;  ///< null unless the subscriber is an engine object
        Key method;
        void (*thunk)(const void* object, const Key& method, Args... args);  ///< a method's; else `callback`
        Callback callback;

        bool Alive() const { return handle.IsNull() || Object::Resolve(handle) != nullptr; }
        void Call(Args... args) const {
            if (thunk)
                thunk(object, method, args...);
            else
                callback(args...);
        }
    };
    struct List {
        std::vector<Entry> entries;
        int walkers = 0;              ///< raises walking it now
        bool retired = false;         ///< replaced by a copy while a raise walked it
        std::shared_ptr<List> spare;  ///< the list this one replaced, kept for its storage
    };
    /// Marks a list walked for the length of a raise. Once the last raise over a replaced list
    /// ends its entries go (as they went with the list before), its storage stays for the next
    /// copy; `this` is never touched here: a callback may have destroyed the event.
    struct Walk {
        List& list;
        explicit Walk(List& l) : list(l) { ++list.walkers; }
        ~Walk() {
            if (--list.walkers == 0 && list.retired) list.entries.clear();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };

    template <class T>
    static void CallMethod(const void* object, const Key& key, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, key.data(), sizeof(method));
        (const_cast<T*>(static_cast<const T*>(object))->*method)(args...);
    }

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
        if (!m_list) {
            m_list = std::make_shared<List>();
        } else if (m_list->walkers > 0) {
            // A raise walks the list: change a copy, made in the spare storage unless a raise
            // still walks that too.
            std::shared_ptr<List> copy = std::move(m_list->spare);
            if (copy && copy->walkers == 0)
                copy->entries.assign(m_list->entries.begin(), m_list->entries.end());
            else
                copy = std::make_shared<List>(List{m_list->entries, 0, false, nullptr});
            copy->retired = false;
            m_list->retired = true;
            copy->spare = std::move(m_list);
            m_list = std::move(copy);
        }
        return m_list->entries;
    }
    void Add(Entry entry) {
        Writable().push_back(std::move(entry));
        EventCount::Added(1);
    }
    void DropDead() const {
        bool any = false;
        for (const Entry& e : m_list->entries) any = any || !e.Alive();
        if (!any) return;
        std::vector<Entry>& list = Writable();
        size_t before = list.size();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.Alive(); }),
                   list.end());
        EventCount::Removed(before - list.size());
    }
    void RemoveLast(const void* object, const Key& method) {
        if (!m_list) return;
        for (size_t i = m_list->entries.size(); i-- > 0;) {
            const Entry& e = m_list->entries[i];
            // A dead subscriber's address may have been reused by the caller: never match it.
            if (e.object == object && e.method == method && e.Alive()) {
                std::vector<Entry>& list = Writable();
                list.erase(list.begin() + std::ptrdiff_t(i));
                EventCount::Removed(1);
                return;
            }
        }
    }

    mutable std::shared_ptr<List> m_list;  ///< mutable: a raise drops dead entries
};

}  // namespace rd
