// The recording backend: voices run for their clip's length in frames of real time, silently.
#include "platform/present/recording_audio_backend.h"

#include <algorithm>

namespace engine {

// Keeps a list of running voices and a log of events, which tests read instead of hearing sound.
// Play adds a voice under a new id, Advance ages the voices by the frame's seconds and drops those
// that have ended, and Stop removes one early. After RenderAt, voices are also played in a mixer,
// and each Advance appends its output to the rendered buffer. A null clip starts nothing, records
// nothing and returns 0, an id no voice has.
VoiceId RecordingAudioBackend::Play(const AudioClipRef& clip, bool loop, float volume) {
  if (!clip) return 0;
  const VoiceId id = next_++;
  // A test that listens makes a clip that is still a promise here, so it hears every sound.
  if (rendering_) clip->EnsureSamples();
  const VoiceId mixed = rendering_ ? mixer_.Play(clip, loop, volume) : 0;
  voices_.push_back({id, clip, loop, volume, 0, mixed});
  events_.push_back({AudioEvent::Kind::Play, clip->name, volume, frame_, loop, id});
  return id;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) {
      v.volume = volume;
      mixer_.SetVolume(v.mixed, volume);
    }
}

void RecordingAudioBackend::SetLoop(VoiceId voice, bool loop) {
  for (Voice& v : voices_)
    if (v.id == voice) {
      v.loop = loop;
      mixer_.SetLoop(v.mixed, loop);
    }
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;  // already over: nothing was stopped
  // Recorded before the erase below, which destroys the voice these values are read from.
  events_.push_back({AudioEvent::Kind::Stop, it->clip->name, it->volume, frame_, it->loop, voice});
  mixer_.Stop(it->mixed);
  voices_.erase(it);
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

void RecordingAudioBackend::Advance(long frame, float seconds) {
  frame_ = frame;
  // Comes before the pause check, so the buffer keeps growing under a pause and the mixer gets
  // time to fade out.
  if (rendering_) Render(seconds);
  if (paused_) return;
  for (Voice& v : voices_) v.played += seconds;
  // A voice that runs out leaves no Stop event; only a call to Stop records one. Looping voices
  // stay however long they have played.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.played >= v.clip->seconds(); });
}

void RecordingAudioBackend::SetPaused(bool paused) {
  // A repeated call records nothing, so Pause and Resume events alternate.
  if (paused == paused_) return;
  paused_ = paused;
  events_.push_back({paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume, "", 1, frame_,
                     false, 0});
  mixer_.SetPaused(paused);
}

void RecordingAudioBackend::RenderAt(int rate) {
  rendering_ = true;
  mixer_.SetOutputRate(rate);
}

void RecordingAudioBackend::Render(float seconds) {
  owed_ += double(seconds) * mixer_.outputRate();
  // Only whole frames are mixed and the fraction is carried over. At 22050 Hz and 60 frames a
  // second about 367.5 are owed each time, so the count alternates between 367 and 368 and the
  // sound does not drift from the clock.
  const auto frames = std::size_t(owed_);
  owed_ -= double(frames);
  const std::size_t at = rendered_.size();
  // Two samples per frame for stereo. The resize may move the buffer, so the pointer for Mix is
  // taken after it.
  rendered_.resize(at + 2 * frames, 0.0f);
  mixer_.Mix(rendered_.data() + at, int(frames));
  mixer_.DropFinished();
}

int RecordingAudioBackend::PlayCount(std::string_view clip) const {
  // Counted from the event log, so ended voices are included and ClearEvents starts the count
  // again.
  return int(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Play && e.clip == clip;
  }));
}

std::vector<std::string> RecordingAudioBackend::Playing() const {
  std::vector<std::string> names;
  for (const Voice& v : voices_) names.push_back(v.clip->name);
  return names;
}

float RecordingAudioBackend::Volume(VoiceId voice) const {
  const Voice* v = Find(voice);
  // An ended or unknown voice reads as 0, the same as one playing at zero volume; IsPlaying tells
  // them apart.
  return v ? v->volume : 0;
}

bool RecordingAudioBackend::Loops(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->loop;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

}  // namespace engine
