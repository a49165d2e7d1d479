#pragma once
#include "base/Singleton.h"
#include "persistence/SaveSystem.h"

namespace rd {

/// Owns the save system; loads or creates the record once, when it is created.
class DataManager : public Singleton<DataManager> {
public:
    SaveSystem* _saveSystem = nullptr;

    /// The live record (an empty stand-in, never saved, when no save system is set).
    ::rd::SaveData& SaveData() const;

    void Awake() override;
    void Init();
    void Save();
    void DeleteData();
};

}  // namespace rd
