/*
 * Writes one leaderboard row into its labels and background, skipping parts that are not assigned.
 */
#include "meta/UIItemRank.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace rd {

void UIItemRank::SetRank(int32_t rank) {
    if (Text* t = _tmpRank.get()) t->SetText(std::to_string(std::max(rank, int32_t(1))));
}

void UIItemRank::SetScore(int32_t score) {
    if (Text* t = _tmpScore.get()) t->SetText(std::to_string(score));
}

void UIItemRank::SetName(const std::string& name) {
    if (Text* t = _tmpName.get()) t->SetText(name);
}

void UIItemRank::SetBG(int id) {
    // Checked before the cast and the indexing, so a negative id never turns into a huge index.
    if (id < 0 || size_t(id) >= _spriteBGs.size()) return;
    if (Image* bg = _imgBG.get()) bg->sprite = _spriteBGs[size_t(id)];
}

}  // namespace rd
