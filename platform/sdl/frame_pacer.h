// Frame pacing for the window: a renderer that says it waits for the display may not (the
// software renderer reports vsync and presents at once), so the pacer watches how long frames
// really take and, when presents come back far sooner than the display's period, waits out the
// rest of the period itself.
#pragma once

namespace engine {

class FramePacer {
 public:
  // Frames in a row that must come in under half the period before vsync counts as absent.
  static constexpr int kFastFramesToDistrust = 10;

  FramePacer(double period, bool vsync) : period_(period > 0 ? period : 1.0 / 60), vsync_(vsync) {}

  // After a frame's present; `frameSeconds` is how long the whole frame took. Returns how long
  // to wait before the next one.
  double WaitAfter(double frameSeconds);
  // True once the pacer waits itself: from the start without vsync, or once vsync proved absent.
  bool pacing() const { return !vsync_ || distrusted_; }
  double period() const { return period_; }

 private:
  double period_;
  bool vsync_;
  bool distrusted_ = false;
  int fastInARow_ = 0;
};

}  // namespace engine
