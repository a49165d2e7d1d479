#pragma once
// The game's icons (192 px squares in the sticker look) and its pill switches, taught to the
// sprite registry under their names: icon_coin, icon_gem, icon_gear, icon_play, icon_lock,
// icon_gift, icon_wheel, icon_star, icon_star_empty, icon_check, icon_cross, icon_restart,
// icon_skull, icon_bone, icon_video, icon_trophy, icon_shop, icon_music, icon_sound, icon_pointer,
// icon_hand, icon_arrow, icon_character, icon_character_broken, icon_flag, icon_pause,
// icon_vibrate, icon_home, icon_crown; switch_on, switch_off (220 × 100).

namespace rd::art {

void AddIconMakers();

}  // namespace rd::art
