#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace rd {

class Text;

/// One row of the leaderboard.
class UIItemRank : public Behaviour {
public:
    Image* _imgBG = nullptr;
    Text* _tmpRank = nullptr;
    Text* _tmpScore = nullptr;
    Text* _tmpName = nullptr;
    std::vector<SpritePtr> _spriteBGs;
};

}  // namespace rd
