// The loading screen: a bar that rises while a scene loads under it, then an interstitial
// advert when the caller asked for one.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Image;
}

class LoadingScreenController : public engine::Component {
 public:
  engine::Ref<engine::Image> fillImg1;  // the bar: its fill amount, 0 to 1

  // Shows the screen object and runs the loading routine for `sceneName` on it.
  void StartAnimating(std::string_view sceneName);
  bool loading() const { return routine_.IsRunning(); }

 private:
  engine::Routine Loading(std::string sceneName);
  engine::RoutineHandle routine_;
};
