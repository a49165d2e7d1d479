#pragma once
// Base of every screen. A panel is shown when its object is active; Show and Hide play every
// animated part at once and call back when the slowest part is done (on the next tween update
// when there are no parts, never inside the call). A panel's widgets may be laid out only when it
// is first needed: the builder set by SetBuilder runs once, at the first ActiveMe or EnsureBuilt.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace rd {

class UIElementAnim;

class PanelBase : public Behaviour {
public:
    using Callback = std::function<void()>;

    std::vector<Ref<UIElementAnim>> m_elementAnims;
    /// Animates on real time: a panel shown while time is stopped (the pause) still appears.
    bool m_unscaledTime = false;

    virtual void ActiveMe(Callback callBack = {});
    virtual void DeActiveMe(Callback callBack = {});
    void Show(Callback callBack);
    void Hide(Callback callBack);

    /// The run-time class name, under which the panel manager registers it.
    std::string PanelName() const;

    /// Lays the panel out later, at its first use, instead of now.
    void SetBuilder(std::function<void()> build) { m_builder = std::move(build); }
    /// Runs the builder if it has not run yet (once, even when the builder asks again).
    void EnsureBuilt();
    bool built() const { return !m_builder; }

    /// A panel switched on without ActiveMe still gets its widgets.
    void OnEnable() override { EnsureBuilt(); }

private:
    std::function<void()> m_builder;
};

}  // namespace rd
