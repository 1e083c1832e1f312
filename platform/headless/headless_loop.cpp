#include "platform/headless/headless_loop.h"

#include <cmath>

namespace engine {

int HeadlessLoop::RunFor(float seconds, float frame) {
  if (frame <= 0) return 0;
  // Count whole frames first, so 1 s at 1/60 is exactly 60 frames despite rounding.
  const double ratio = double(seconds) / frame;
  const long whole = std::lround(ratio);
  const bool exact = std::fabs(ratio - double(whole)) < 1e-4;
  const long full = exact ? whole : long(std::floor(ratio));
  for (long i = 0; i < full; ++i) engine_.Step(frame);
  if (exact) return int(full);
  engine_.Step(float(seconds - double(full) * frame));
  return int(full) + 1;
}

}  // namespace engine
