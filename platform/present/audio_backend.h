// What plays sound: voices that each play one clip, looping or not, at a volume.
#pragma once

#include "platform/present/audio_clip.h"

namespace engine {

using VoiceId = int;  // 0: no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` on a new voice; returns 0 if it cannot play (no clip, no device). A promised
  // clip whose samples are not made yet starts all the same and runs its promised length; only
  // its sound waits for the samples.
  virtual VoiceId Play(const AudioClipRef& clip, bool loop, float volume) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // A looping voice set not to loop plays to the end of its clip and stops there.
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Playing until stopped or, without loop, until the clip has run out.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Once per frame, from the main thread: `frame` is the engine's frame count and `seconds`
  // the real time the frame lasted. A device backend mixes on its own thread and may ignore it.
  virtual void Advance(long frame, float seconds) = 0;
  // The app's sound held while something covers the game (a full-screen advert), and let go
  // again; voices keep their place, and what is heard fades out and back in. Advance goes on
  // being called meanwhile.
  virtual void SetPaused(bool) {}
};

}  // namespace engine
