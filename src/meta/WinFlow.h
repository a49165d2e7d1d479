#pragma once
// What follows a won level once its reward is taken: the next level, or every fourth level the
// best-deal offer while a skin is left to offer.
namespace rd::WinFlow {

/// LEVEL mod 4 ≠ 0: reload; otherwise the best deal with SkinConfig's pick, or reload when
/// there is none.
void Continue();

}  // namespace rd::WinFlow
