/*
 * Registers the panels below its object and finds them by class name or by dynamic type. Init
 * fills both maps in one pass, so they hold the same panels.
 */
#include "ui/UIManager.h"

#include "platform/core/GameObject.h"

namespace rd {

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    // An instance that did not become the registered one collects no panels.
    if (!IsRegisteredInstance()) return;
    Init();
}

void UIManager::Init() {
    std::vector<PanelBase*> panels = gameObject().GetComponentsInChildren<PanelBase>(true);
    _panelBases.assign(panels.begin(), panels.end());
    _mapper.clear();
    _byType.clear();
    for (PanelBase* panel : panels) {
        std::string name = panel->PanelName();
        // The first panel of a name wins; a later one stays in _panelBases but in neither map.
        if (_mapper.count(name)) {
            Log::Warning(name + "has been register !");
            continue;
        }
        _mapper.emplace(name, Ref<PanelBase>(panel));
        // Keyed by the exact class, so asking for a base class of a panel finds nothing.
        _byType.emplace(std::type_index(typeid(*panel)), Ref<PanelBase>(panel));
    }
}

bool UIManager::ShowByName(const std::string& name, PanelBase::Callback callBack) {
    PanelBase* panel = Find(name);
    // With no such panel the callback is dropped without being called.
    if (!panel) {
        Log::Warning(name + " not register");
        return false;
    }
    panel->ActiveMe(std::move(callBack));
    return true;
}

PanelBase* UIManager::Find(const std::string& name) const {
    auto it = _mapper.find(name);
    return it == _mapper.end() ? nullptr : it->second.get();
}

PanelBase* UIManager::Find(const std::type_info& type) const {
    auto it = _byType.find(std::type_index(type));
    return it == _byType.end() ? nullptr : it->second.get();
}

}  // namespace rd
