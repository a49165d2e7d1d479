/*
 * Names five steps of source priority and gives the enum a name table. The numbers are what
 * AudioConfigurationSO passes on to a source, so they are more than labels.
 */
#pragma once
#include "base/EnumNames.h"

namespace rd {

/// Source priority: 0 most important, 256 least.
enum class PriorityLevel { Highest = 0, High = 64, Standard = 128, Low = 194, VeryLow = 256 };

template <>
struct EnumNames<PriorityLevel> {
    // A new level needs its own entry here to have a name.
    static constexpr EnumEntry<PriorityLevel> entries[] = {{PriorityLevel::Highest, "Highest"},
                                                           {PriorityLevel::High, "High"},
                                                           {PriorityLevel::Standard, "Standard"},
                                                           {PriorityLevel::Low, "Low"},
                                                           {PriorityLevel::VeryLow, "VeryLow"}};
};

}  // namespace rd
