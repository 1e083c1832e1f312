// Interface pictures: panels, buttons, the counters' and boosters' icons and effect particles.
#pragma once

#include <string_view>

#include "platform/present/picture.h"

namespace art {

enum class ButtonColor { Green, Blue, Orange, Red, Purple, Gray };
std::string_view ButtonColorName(ButtonColor color);

// A popup's rounded card: dark rim, coloured border and a cream body.
engine::PictureRef Panel(int widthPx, int heightPx, float pixelsPerUnit);
// A rounded, raised button face with a darker lip below.
engine::PictureRef Button(ButtonColor color, int widthPx, int heightPx, float pixelsPerUnit);
// The rounded dark plate behind a counter or a caption over a light backdrop.
engine::PictureRef Plate(int widthPx, int heightPx, float pixelsPerUnit);

// Square icons of `sizePx` pixels.
enum class Icon {
  Coin,
  Star,
  Clock,
  Hammer,
  Shuffle,
  Snowflake,
  Heart,
  Home,
  Advert,  // the "watch an advert" sign
  Badge,   // the disc behind a stock count
  Gear,
  SoundOn,
  SoundOff,  // struck through
  MusicOn,
  MusicOff,  // struck through
  Cross,
};
inline constexpr int kIconCount = int(Icon::Cross) + 1;
engine::PictureRef IconPicture(Icon icon, int sizePx, float pixelsPerUnit);
// The settings: a gear, the sound and music switches (struck through when off), a close cross.
engine::PictureRef SoundIcon(bool on, int sizePx, float pixelsPerUnit);
engine::PictureRef MusicIcon(bool on, int sizePx, float pixelsPerUnit);

// White effect particles, tinted by the particle system: a soft round spark and a star.
engine::PictureRef Particle(int sizePx, float pixelsPerUnit);
engine::PictureRef StarParticle(int sizePx, float pixelsPerUnit);

}  // namespace art
