// Audio sources: one voice for the clip, more for one-shots, all stopped when the source stops
// being live.
#include "platform/present/audio_source.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/present/audio_system.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), playOnAwake(o.playOnAwake) {}

// Enabled on an active object: live, or about to be in the same activation, where a component
// before it on the object may already ask it to play.
bool AudioSource::CanPlay() const {
  return enabled() && !IsDestroyed() && object().ActiveInHierarchy();
}

void AudioSource::Play() {
  if (!CanPlay()) return;  // a source that is not live stays silent
  AudioBackend& backend = engine().Get<AudioSystem>().backend();
  if (voice_) backend.Stop(voice_);
  voice_ = 0;
  playingClip_ = clip.get();
  if (!clip) return;
  // A clip still being made starts now all the same: the backend holds its sound back until
  // the samples are there, so what the game sees and reports never waits on a worker.
  sentVolume_ = volume;
  sentLoop_ = loop;
  voice_ = backend.Play(clip, loop, volume);
}

void AudioSource::Stop() {
  if (!voice_ && oneShots_.empty()) return;
  AudioBackend& backend = engine().Get<AudioSystem>().backend();
  if (voice_) backend.Stop(voice_);
  for (VoiceId v : oneShots_) backend.Stop(v);
  voice_ = 0;
  playingClip_ = nullptr;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (!voice_ || playingClip_ != clip.get()) return false;
  return engine().Get<AudioSystem>().backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (!oneShot || !CanPlay()) return;
  AudioBackend& backend = engine().Get<AudioSystem>().backend();
  if (VoiceId v = backend.Play(oneShot, false, volume * volumeScale)) oneShots_.push_back(v);
}

void AudioSource::Sync() {
  AudioBackend& backend = engine().Get<AudioSystem>().backend();
  std::erase_if(oneShots_, [&](VoiceId v) { return !backend.IsPlaying(v); });
  if (!voice_) return;
  if (!backend.IsPlaying(voice_)) {
    voice_ = 0;
    playingClip_ = nullptr;
    return;
  }
  // Giving a playing source another clip stops it, so the next Play starts the new one.
  if (playingClip_ != clip.get()) {
    backend.Stop(voice_);
    voice_ = 0;
    playingClip_ = nullptr;
    return;
  }
  if (volume != sentVolume_) {
    sentVolume_ = volume;
    backend.SetVolume(voice_, volume);
  }
  if (loop != sentLoop_) {
    sentLoop_ = loop;
    backend.SetLoop(voice_, loop);
  }
}

void AudioSource::ForgetVoices() {
  voice_ = 0;
  playingClip_ = nullptr;
  oneShots_.clear();
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
  engine().Get<AudioSystem>().Add(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  engine().Get<AudioSystem>().Remove(*this);
}

}  // namespace engine
