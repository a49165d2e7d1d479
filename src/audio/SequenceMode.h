#pragma once
#include "base/EnumNames.h"

namespace rd {

/// How a clip group picks its next clip.
enum class SequenceMode { Random = 0, RandomNoImmediateRepeat = 1, Sequential = 2 };

template <>
struct EnumNames<SequenceMode> {
    static constexpr EnumEntry<SequenceMode> entries[] = {
        {SequenceMode::Random, "Random"},
        {SequenceMode::RandomNoImmediateRepeat, "RandomNoImmediateRepeat"},
        {SequenceMode::Sequential, "Sequential"}};
};

}  // namespace rd
