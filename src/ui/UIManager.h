#pragma once
// Finds every panel under its object once, at creation, and shows, hides or hands out a panel
// by its class alone: UIManager::I()->Show<PanelShop>(). A panel with a builder is laid out at
// its first Show or GetPanel; hiding, Shown and PanelByName leave an unbuilt panel as it is.
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/ClassName.h"
#include "base/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/PanelBase.h"

namespace rd {

class UIManager : public Singleton<UIManager> {
public:
    std::vector<Ref<PanelBase>> _panelBases;
    std::unordered_map<std::string, Ref<PanelBase>> _mapper;  ///< a destroyed panel reads as null
    /// The same panels by their dynamic type: lookups from code (every frame for some) neither
    /// demangle nor build a string.
    std::unordered_map<std::type_index, Ref<PanelBase>> _byType;

    void Awake() override;
    void Init();

    template <class T>
    void Show(PanelBase::Callback callBack = {}) {
        PanelBase* panel = Find(typeid(T));
        if (!panel) {
            Log::Warning(ClassNameOf<T>() + " not register");
            return;
        }
        panel->ActiveMe(std::move(callBack));
    }

    /// Hiding needs only the panel's parts, which exist before its widgets.
    template <class T>
    void Hide(PanelBase::Callback callBack = {}) {
        PanelBase* panel = Find(typeid(T));
        if (!panel) {
            Log::Warning(ClassNameOf<T>() + "not register");
            return;
        }
        panel->DeActiveMe(std::move(callBack));
    }

    /// Show<T> by class name (for tools and the command line); false, with the same warning,
    /// when no panel has that name.
    bool ShowByName(const std::string& name, PanelBase::Callback callBack = {});
    /// The registered panel of that class name, or null.
    PanelBase* PanelByName(const std::string& name) const { return Find(name); }

    /// The registered panel of class T, built; null (with an error) when there is none.
    template <class T>
    T* GetPanel() {
        T* panel = static_cast<T*>(Find(typeid(T)));
        if (!panel) {
            Log::Error("GetPanel: " + ClassNameOf<T>() + " is not registered");
            return nullptr;
        }
        panel->EnsureBuilt();
        return panel;
    }

    /// The panel of class T when it is on screen, else null; never builds one.
    template <class T>
    T* Shown() const {
        PanelBase* panel = Find(typeid(T));
        return panel && panel->gameObject().activeInHierarchy() ? static_cast<T*>(panel) : nullptr;
    }

private:
    PanelBase* Find(const std::string& name) const;
    PanelBase* Find(const std::type_info& type) const;
};

}  // namespace rd
