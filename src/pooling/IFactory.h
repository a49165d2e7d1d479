/*
 * Lets a pool obtain new members without knowing how they are made.
 */
#pragma once

namespace rd {

template <class T>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T Create() = 0;
};

}  // namespace rd
