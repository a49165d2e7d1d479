#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace rd {

class Text;

/// One row of the leaderboard.
class UIItemRank : public Behaviour {
public:
    Ref<Image> _imgBG;
    Ref<Text> _tmpRank;
    Ref<Text> _tmpScore;
    Ref<Text> _tmpName;
    std::vector<SpritePtr> _spriteBGs;

    /// Plain decimal; a rank below 1 reads as 1 (the stored rank keeps falling with breaks).
    void SetRank(int32_t rank);
    void SetScore(int32_t score);
    void SetName(const std::string& name);
    /// Background sprite `id` when there is one; otherwise the background stays.
    void SetBG(int id);
};

}  // namespace rd
