#pragma once
// Every engine object (game object, component) owns a slot in one global table. A slot is
// identified by index and generation, so a handle to a destroyed object is detected on use
// instead of dangling.
#include <cstdint>
#include <string>

namespace rd {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 means the null handle.

    bool IsNull() const { return generation == 0; }
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle GetHandle() const { return m_handle; }
    /// A number unique among live objects of this run.
    uint64_t GetInstanceID() const { return (uint64_t(m_handle.generation) << 32) | m_handle.index; }

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// The live object behind a handle, or null once it is destroyed.
    static Object* Resolve(ObjectHandle handle);
    /// Number of live objects (for tests and benchmarks).
    static size_t LiveCount();

protected:
    std::string m_name;

private:
    ObjectHandle m_handle;
};

/// A weak reference: reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) m_handle = static_cast<const Object*>(object)->GetHandle();
    }
    Ref& operator=(T* object) {
        *this = Ref(object);
        return *this;
    }

    T* get() const { return static_cast<T*>(Object::Resolve(m_handle)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    ObjectHandle handle() const { return m_handle; }
    void reset() { m_handle = {}; }

private:
    ObjectHandle m_handle;
};

}  // namespace rd
