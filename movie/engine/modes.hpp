// SPDX-License-Identifier: GPL-3.0-or-later
// The command modes held in `vCM`: the only values any routine writes there. The engine sets the
// modes of a game in play; the main loop acts on them.
#pragma once

namespace engine {

inline constexpr int cmNothing = 0;
inline constexpr int cmStart = 1;
inline constexpr int cmLightSet = 2;
inline constexpr int cmStepSelect = 3;
inline constexpr int cmGameOver = 4;
inline constexpr int cmEnterName = 5;
inline constexpr int cmShowTop = 6;

} // namespace engine
