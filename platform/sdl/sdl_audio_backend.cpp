// Opens the default output as float stereo and mixes the voices in SDL's audio callback.
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/present/voice_mixer.h"

namespace engine {

namespace {

// While it lives, what the sound libraries print on standard error goes nowhere: on a machine
// without a sound card ALSA writes eight lines of its own before SDL reports the one reason,
// which NoDevice says in one line.
class QuietStandardError {
 public:
  QuietStandardError() {
#ifndef __EMSCRIPTEN__  // the browser's audio prints nothing of its own
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0) ::dup2(null, STDERR_FILENO);
    ::close(null);
#endif
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

struct SdlAudioBackend::Impl {
  VoiceMixer mixer;
  SDL_AudioDeviceID device = 0;
  bool subsystem = false;

  Impl() {
    {
      QuietStandardError quiet;
      subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (subsystem) device = Open();
    }
    if (!subsystem) {
      NoDevice(SDL_GetError());
      return;
    }
    if (device == 0) {
      NoDevice(SDL_GetError());
      return;
    }
    mixer.SetOutputRate(have_.freq);
    SDL_PauseAudioDevice(device, 0);
  }

  SDL_AudioDeviceID Open() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = this;
    // Rate changes are ours to follow; format and channels SDL converts for us.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  }
  SDL_AudioSpec have_{};

  ~Impl() {
    if (device) SDL_CloseAudioDevice(device);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static void NoDevice(const char* why) {
    Log::Info(std::string("audio: no sound device (") + why + "), playing silence");
  }

  static void Callback(void* self, Uint8* stream, int bytes) {
    std::memset(stream, 0, std::size_t(bytes));
    static_cast<Impl*>(self)->mixer.Mix(reinterpret_cast<float*>(stream),
                                        bytes / int(2 * sizeof(float)));
  }

  // Holds the device's callback off while the main thread touches the voices.
  struct Guard {
    SDL_AudioDeviceID device;
    explicit Guard(SDL_AudioDeviceID d) : device(d) {
      if (device) SDL_LockAudioDevice(device);
    }
    ~Guard() {
      if (device) SDL_UnlockAudioDevice(device);
    }
  };
};

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {}
SdlAudioBackend::~SdlAudioBackend() = default;

bool SdlAudioBackend::hasDevice() const {
  return impl_->device != 0;
}

VoiceId SdlAudioBackend::Play(const AudioClipRef& clip, bool loop, float volume) {
  Impl::Guard g(impl_->device);
  return impl_->mixer.Play(clip, loop, volume);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  Impl::Guard g(impl_->device);
  impl_->mixer.SetVolume(voice, volume);
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
  Impl::Guard g(impl_->device);
  impl_->mixer.SetLoop(voice, loop);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  Impl::Guard g(impl_->device);
  impl_->mixer.Stop(voice);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  Impl::Guard g(impl_->device);
  return impl_->mixer.IsPlaying(voice);
}

// The device keeps running: the mixer fades the sum out and holds the voices, so a cover
// that comes mid-waveform is never a click.
void SdlAudioBackend::SetPaused(bool paused) {
  Impl::Guard g(impl_->device);
  impl_->mixer.SetPaused(paused);
}

void SdlAudioBackend::Advance(long, float seconds) {
  Impl::Guard g(impl_->device);
  if (!impl_->device) impl_->mixer.Skip(seconds);
  impl_->mixer.DropFinished();
}

}  // namespace engine
