#pragma once

namespace rd {

/// Two process-wide flags. The scene loader reads and clears IsColdStartUp; nothing reads IsFirstLoad.
struct Static {
    static inline bool IsColdStartUp = false;
    static inline bool IsFirstLoad = true;
};

}  // namespace rd
