#pragma once

namespace engine {

// Which mute gate a sound goes through.
enum class AudioGroup { Effects, Music };

// Which clock a fade follows: game time stops while the game is paused, unscaled time does not.
enum class FadeTime { Scaled, Unscaled };

} // namespace engine
