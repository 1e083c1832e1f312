// Audio: a clip promised in code and made when first played, a looping source and a one-shot
// over it, and what the headless backend recorded of them.
#include <cstdio>

#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/present/audio_source.h"
#include "platform/present/audio_system.h"
#include "platform/present/tone_generator.h"

int main() {
  using namespace engine;
  Engine engine;
  // A promise carries its shape (rate, channels, length) at once; the samples come later.
  AudioClipRef hum = PromiseClip("hum", {44100, 1, 44100}, [] {
    AudioClip c = tone::Tone("hum", Waveform::Sine, 220, 1.0f, 0.3f);
    tone::LinearEnvelope(c, 0.01f, 0.01f);
    return c;
  });
  AudioClipRef ping = tone::Share(tone::Tone("ping", Waveform::Triangle, 880, 0.2f));

  AudioSource& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
  source.clip = hum;
  source.loop = true;
  source.volume = 0.5f;
  // In the game a worker makes promised clips ahead of time; here the example asks at once.
  hum->EnsureSamples();
  source.Play();
  HeadlessLoop loop(engine);
  loop.RunFor(0.5f);
  source.PlayOneShot(ping);
  loop.RunFor(0.5f);
  source.volume = 0.25f;
  loop.RunFor(0.5f);
  source.Stop();
  loop.StepFrame();

  const RecordingAudioBackend& played = engine.Get<AudioSystem>().recording();
  for (const AudioEvent& e : played.events())
    std::printf("frame %ld: %s %s (volume %.2f%s)\n", e.frame,
                e.kind == AudioEvent::Kind::Play ? "play" : "stop", e.clip.c_str(), e.volume,
                e.loop ? ", looping" : "");
  return played.PlayCount("hum") == 1 && played.PlayCount("ping") == 1 && played.Playing().empty()
             ? 0
             : 1;
}
