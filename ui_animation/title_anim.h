// The menu title's letters pop in one after another, first line then second, when the screen
// starts. The letters are authored small; this only scales them up to 1.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/routine.h"

class TitleAnim : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> title1;  // the first line's letters, in order
  std::vector<engine::Ref<engine::Object>> title2;  // the second line's

  void Start() override;

 private:
  engine::Routine PopIn();
};
