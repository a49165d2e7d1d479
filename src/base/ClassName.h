#pragma once
// Run-time class names as the game registers them: the demangled type without its namespace
// ("rd::PanelHome" -> "PanelHome").
#include <string>
#include <typeinfo>

namespace rd {

std::string ClassName(const std::type_info& type);

template <class T>
std::string ClassNameOf() {
    return ClassName(typeid(T));
}

}  // namespace rd
