#pragma once
// The audio module: everything it offers, in one include.
//   AudioClip     a WAV or Ogg sound ("clip" assets: "sfx/Boom" -> content/audio/sfx/Boom.wav)
//   AudioSource   a component that plays clips (Play, one-shots, loop, volume, mute, group)
//   AudioSystem   the mixer: group and master mute and volume, fire-and-forget one-shots
//   SoundTable    sound names from content/audio/sounds.json
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundTable.h"
