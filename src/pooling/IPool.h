/*
 * Lends members out and takes them back, with Prewarm to stock some ahead.
 */
#pragma once

namespace rd {

template <class T>
class IPool {
public:
    virtual ~IPool() = default;
    virtual void Prewarm(int num) = 0;
    virtual T Request() = 0;
    virtual void Return(T member) = 0;
};

}  // namespace rd
