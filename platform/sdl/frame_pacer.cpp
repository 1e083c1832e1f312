/*
 * Turns a frame's duration into a wait, counting quick frames across calls.
 */
#include "platform/sdl/frame_pacer.h"

namespace engine {

double FramePacer::WaitAfter(double frameSeconds) {
  if (vsync_ && !distrusted_) {
    fastInARow_ = frameSeconds < period_ / 2 ? fastInARow_ + 1 : 0;
    if (fastInARow_ < kFastFramesToDistrust) return 0;
    // Nothing clears this, so slow frames later don't restore trust.
    distrusted_ = true;
  }
  return frameSeconds < period_ ? period_ - frameSeconds : 0;
}

}  // namespace engine
