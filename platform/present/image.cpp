// Interface images: the fill amount stays within 0..1.
#include "platform/present/image.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (!(amount >= 0)) amount = 0;  // also not-a-number
  if (amount > 1) amount = 1;
  fillAmount_ = amount;
}

}  // namespace engine
