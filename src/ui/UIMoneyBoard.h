#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace rd {

class Text;
class Transform;

/// The balance with its coin icon; follows the balance while enabled.
class UIMoneyBoard : public Behaviour {
public:
    Ref<Text> _tmp;
    Ref<Transform> _coinObject;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdateCoin();
    /// With `isAnim` the coin bounces to 1.15 and back (0.3 s in all); the text shows the balance.
    void UpdateText(bool isAnim);

private:
    // Bounces always run from the coin's rest scale, so one that starts mid-bounce still ends there.
    Vector3 m_restScale{1.0f};
    bool m_hasRest = false;
};

}  // namespace rd
