#include "base/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace rd {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Strip the namespace of the outer name only; template arguments keep theirs.
    size_t end = name.find('<');
    size_t colon = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace rd
