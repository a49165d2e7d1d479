#pragma once
#include "platform/core/Behaviour.h"

namespace rd {

class Image;

/// Fills the bar from where it stands to full over 1 s from its first frame.
class UILoadingBar : public Behaviour {
public:
    Ref<Image> _fill;

    void Start() override;
};

}  // namespace rd
