// Resampling pictures to their drawn size: averages when shrinking, no dark fringes.
#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Checks ScalePicture on pictures small enough to work out by hand. Make builds the source, a test
// scales it into `out`, and Channel picks one 8-bit part of an 0xAARRGGBB pixel by its shift.
// Averages that fall between two whole numbers may be off by one; flat colours and the ends of a
// ramp must match exactly.
Picture Make(int w, int h, std::vector<std::uint32_t> pixels) {
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels = std::move(pixels);
  return p;
}

int Channel(std::uint32_t argb, int shift) {
  return int((argb >> shift) & 0xFF);
}

TEST(ScalePictureTest, ShrinkingAveragesTheCoveredPixels) {
  const Picture p = Make(2, 2, {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF});
  std::vector<std::uint32_t> out;
  ScalePicture(p, 1, 1, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(Channel(out[0], 24), 255);
  // Half the pixels are red, so the mean is 255 / 2 = 127.5 and either rounding passes.
  EXPECT_NEAR(Channel(out[0], 16), 128, 1);
  EXPECT_EQ(Channel(out[0], 8), 0);
  EXPECT_NEAR(Channel(out[0], 0), 128, 1);
}

TEST(ScalePictureTest, TransparentNeighboursLeaveNoDarkFringe) {
  const Picture p = Make(2, 1, {0xFFFF0000, 0x00000000});
  std::vector<std::uint32_t> out;
  ScalePicture(p, 1, 1, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(Channel(out[0], 24), 128, 1);
  // Weighted by alpha, red is (255 * 255 + 0 * 0) / 255 = 255; a plain average would darken it to
  // about 128.
  EXPECT_EQ(Channel(out[0], 16), 255);
}

TEST(ScalePictureTest, EnlargingInterpolatesAndKeepsFlatColours) {
  const Picture flat = Make(1, 1, {0xFF336699});
  std::vector<std::uint32_t> out;
  ScalePicture(flat, 3, 5, out);
  ASSERT_EQ(out.size(), 15u);
  for (std::uint32_t px : out) EXPECT_EQ(px, 0xFF336699u);

  const Picture ramp = Make(2, 1, {0xFF000000, 0xFFFFFFFF});
  // `out` still holds 15 pixels, so the size check also shows that old content is replaced.
  ScalePicture(ramp, 4, 1, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[3], 0xFFFFFFFFu);
  EXPECT_LT(Channel(out[1], 0), Channel(out[2], 0));
}

TEST(ScalePictureTest, EmptyOrShortPicturesGiveNothing) {
  // Filled beforehand, so returning early without clearing `out` fails.
  std::vector<std::uint32_t> out{1, 2, 3};
  ScalePicture(Make(0, 0, {}), 4, 4, out);
  EXPECT_TRUE(out.empty());
  ScalePicture(Make(4, 4, {0xFFFFFFFF}), 2, 2, out);  // fewer pixels than its size says
  EXPECT_TRUE(out.empty());
  ScalePicture(Make(1, 1, {0xFFFFFFFF}), 0, 3, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine
