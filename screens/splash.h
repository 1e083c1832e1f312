// The splash screen of later starts: a bar that fills in random steps, then the scene at the
// second position of the build list.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Object;
}

class Splash : public engine::Component {
 public:
  engine::Ref<engine::Object> Loading;  // carries the bar: an image whose fill amount is 0..1

  void Start() override;

 private:
  engine::Routine LoadingBar();
};
