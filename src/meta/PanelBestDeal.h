#pragma once
#include "ui/PanelBase.h"

namespace rd {

class GameObject;
class Text;
struct SkinInfo;

/// The best-deal offer of every fourth level.
class PanelBestDeal : public PanelBase {
public:
    GameObject* _btnNoThanks = nullptr;
    Text* _tmpPrice = nullptr;
    const SkinInfo* _skinInfo = nullptr;
};

}  // namespace rd
