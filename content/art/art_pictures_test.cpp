// Generated pictures: sizes and scales as asked, goods kinds told apart by shape, output
// repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/art/picture_cache.h"
#include "platform/worker_pool.h"

namespace art {
namespace {

// Pixels are packed with alpha in the top byte, then red, green and blue, as the shifts by 16 and
// 8 in the colour tests show. The value is unsigned, so the shift leaves 0 to 255 without a mask.
std::uint32_t Alpha(std::uint32_t pixel) {
  return pixel >> 24;
}

// Reduces a picture to its outline: a soft edge pixel counts as inside from half alpha up. The
// order is that of `pixels`, so two masks compare index by index as long as both pictures have the
// same size.
std::vector<bool> Mask(const engine::Picture& p) {
  std::vector<bool> mask(p.pixels.size());
  for (std::size_t i = 0; i < p.pixels.size(); ++i) mask[i] = Alpha(p.pixels[i]) >= 128;
  return mask;
}

// `make` takes a height for all pictures so that one loop can draw them; the square ones drop it
// and come out as high as they are wide.
struct Case {
  std::string name;
  std::function<engine::PictureRef(int w, int h, float ppu)> make;
  bool square;
  bool opaque;  // fills every pixel, like the backdrop
};

// The size test and the worker test both run from this list, so a new picture function is covered
// by them once it has a case here.
std::vector<Case> AllPictures() {
  std::vector<Case> cases;
  // `f` is captured by value because the stored case outlives this call.
  auto square = [&](std::string name, std::function<engine::PictureRef(int, float)> f) {
    cases.push_back(
        {std::move(name), [f](int w, int, float ppu) { return f(w, ppu); }, true, false});
  };
  for (int k = 0; k < GoodsKindCount(); ++k) {
    cases.push_back({"goods " + std::string(GoodsKindName(k)),
                     [k](int w, int, float ppu) { return Goods(k, w, ppu); }, true, false});
  }
  cases.push_back({"rack", Rack, false, false});
  square("slot marker", SlotMarker);
  square("selected glow", SelectedGlow);
  cases.push_back({"background", Background, false, true});
  cases.push_back({"panel", Panel, false, false});
  for (ButtonColor c : {ButtonColor::Green, ButtonColor::Blue, ButtonColor::Orange,
                        ButtonColor::Red, ButtonColor::Purple, ButtonColor::Gray}) {
    cases.push_back({"button " + std::string(ButtonColorName(c)),
                     [c](int w, int h, float ppu) { return Button(c, w, h, ppu); }, false, false});
  }
  // Relies on the icon values running from 0 to kIconCount - 1 without gaps.
  for (int i = 0; i < kIconCount; ++i)
    square("icon " + std::to_string(i),
           [i](int s, float ppu) { return IconPicture(Icon(i), s, ppu); });
  square("particle", Particle);
  square("star particle", StarParticle);
  return cases;
}

TEST(ArtPictures, EveryPictureHasTheAskedSizeScaleAndSomethingDrawn) {
  for (const Case& c : AllPictures()) {
    for (int size : {40, 97}) {
      SCOPED_TRACE(c.name + " at " + std::to_string(size));
      // Integer arithmetic: 40 gives 31 and 97 gives 69. Height differs from width, so a picture
      // that swaps the two is caught.
      const int h = c.square ? size : size * 2 / 3 + 5;
      // 173.5 has an exact float value, so the scale can be compared with EXPECT_EQ below.
      const engine::PictureRef p = c.make(size, h, 173.5f);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->width, size);
      EXPECT_EQ(p->height, h);
      EXPECT_EQ(p->pixelsPerUnit, 173.5f);
      ASSERT_EQ(p->pixels.size(), std::size_t(size) * std::size_t(h));
      const auto drawn = std::count_if(p->pixels.begin(), p->pixels.end(),
                                       [](std::uint32_t px) { return Alpha(px) > 0; });
      // More than a tenth of the pixels must show something: over 160 of the 1600 in a 40 by 40
      // picture.
      EXPECT_GT(drawn, std::ptrdiff_t(p->pixels.size() / 10));
      if (c.opaque) {
        EXPECT_EQ(drawn, std::ptrdiff_t(p->pixels.size()));
      } else {
        // Rounded or free shapes leave the corners clear for whatever lies behind.
        EXPECT_EQ(Alpha(p->At(0, 0)), 0u);
        EXPECT_EQ(Alpha(p->At(size - 1, h - 1)), 0u);
      }
    }
  }
}

TEST(ArtPictures, GoodsStayInsideTheirPictureWithNothingCutOff) {
  for (int k = 0; k < GoodsKindCount(); ++k) {
    for (int size : {32, 64, 128}) {
      SCOPED_TRACE(std::string(GoodsKindName(k)) + " at " + std::to_string(size));
      const engine::PictureRef p = Goods(k, size, 180);
      std::uint32_t edge = 0;
      for (int i = 0; i < size; ++i) {
        // Takes the strongest alpha on all four borders, so a single faint edge pixel is enough to
        // fail. Corners are read twice, which a maximum does not mind.
        edge = std::max({edge, Alpha(p->At(i, 0)), Alpha(p->At(i, size - 1)), Alpha(p->At(0, i)),
                         Alpha(p->At(size - 1, i))});
      }
      EXPECT_EQ(edge, 0u);
    }
  }
}

// A colour-blind player must tell kinds apart by outline alone.
TEST(ArtPictures, GoodsKindsDifferPairwiseInShape) {
  ASSERT_GE(GoodsKindCount(), 12);
  for (int size : {64, 128}) {
    std::vector<std::vector<bool>> masks;
    for (int k = 0; k < GoodsKindCount(); ++k) masks.push_back(Mask(*Goods(k, size, 180)));
    for (int a = 0; a < GoodsKindCount(); ++a) {
      for (int b = a + 1; b < GoodsKindCount(); ++b) {
        // `differ` counts pixels inside exactly one of the two outlines, `either` those inside at
        // least one. With 1000 in either and 250 in one alone the share is 0.25, which passes.
        // Dividing by the union instead of the picture's area keeps the empty margin from diluting
        // the result.
        std::size_t differ = 0, either = 0;
        for (std::size_t i = 0; i < masks[a].size(); ++i) {
          differ += masks[a][i] != masks[b][i];
          either += masks[a][i] || masks[b][i];
        }
        const double share = double(differ) / double(either);
        EXPECT_GT(share, 0.2) << GoodsKindName(a) << " and " << GoodsKindName(b) << " at " << size
                              << " px";
      }
    }
  }
}

TEST(ArtPictures, GoodsKindsHaveTheirOwnColour) {
  // The mean colour of the opaque pixels, per kind; no two kinds may share it.
  std::vector<std::array<double, 3>> means;
  for (int k = 0; k < GoodsKindCount(); ++k) {
    const engine::PictureRef p = Goods(k, 64, 180);
    std::array<double, 3> sum{};
    double n = 0;
    for (std::uint32_t px : p->pixels) {
      // Soft edge pixels are left out, so the mean is that of the solid body.
      if (Alpha(px) < 255) continue;
      // Channel 0 shifts by 16 for red, 1 by 8 for green, 2 by 0 for blue.
      for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += double((px >> (16 - 8 * c)) & 0xFF);
      n += 1;
    }
    // A kind without an opaque pixel gives 0/0 here; the NaN then fails the distance check below.
    for (double& s : sum) s /= n;
    means.push_back(sum);
  }
  for (std::size_t a = 0; a < means.size(); ++a) {
    for (std::size_t b = a + 1; b < means.size(); ++b) {
      double d2 = 0;
      for (int c = 0; c < 3; ++c) d2 += std::pow(means[a][c] - means[b][c], 2);
      // Straight-line distance in 0 to 255 RGB: means 12 apart in each channel are 20.8 apart and
      // pass, 10 apart give 17.3 and fail.
      EXPECT_GT(std::sqrt(d2), 20.0) << GoodsKindName(int(a)) << " and " << GoodsKindName(int(b));
    }
  }
}

TEST(ArtPictures, RepeatedCallsShareOnePictureAndRedrawingGivesTheSamePixels) {
  const engine::PictureRef first = Goods(3, 72, 180);
  EXPECT_EQ(Goods(3, 72, 180), first);
  // The scale is part of what identifies a cached picture, even where the pixel size is the same.
  EXPECT_NE(Goods(3, 72, 90), first);
  EXPECT_EQ(Goods(3, 72, 90)->pixelsPerUnit, 90.0f);
  EXPECT_NE(Goods(3, 73, 180), first);
  EXPECT_EQ(Button(ButtonColor::Red, 200, 80, 1), Button(ButtonColor::Red, 200, 80, 1));
  EXPECT_NE(Button(ButtonColor::Red, 200, 80, 1), Button(ButtonColor::Blue, 200, 80, 1));

  // The pixels are copied before the cache is emptied, so the redrawn pictures are compared with
  // the first drawing.
  const std::vector<std::uint32_t> goods = first->pixels;
  const std::vector<std::uint32_t> background = Background(90, 160, 180)->pixels;
  ClearPictureCache();
  EXPECT_EQ(CachedPictureCount(), 0u);
  const engine::PictureRef again = Goods(3, 72, 180);
  EXPECT_NE(again, first);
  EXPECT_EQ(again->pixels, goods);
  EXPECT_EQ(Background(90, 160, 180)->pixels, background);
}

// Big pictures made on workers are painted in pieces of rows on several of them at once; the
// pieces put together are the picture painted whole, to the bit, however many workers there are.
TEST(ArtPictures, APicturePaintedInPiecesOnWorkersIsThePicturePaintedWhole) {
  const std::vector<Case> cases = AllPictures();
  auto paint = [&](engine::WorkerPool* pool) {
    // Without this the second pass would get the pictures of the first back from the cache and
    // compare them with themselves.
    ClearPictureCache();
    BakeOn(pool);
    std::vector<engine::PictureRef> made;
    for (const Case& c : cases)
      made.push_back(c.make(c.square ? 320 : 400, c.square ? 320 : 260, 180));  // in pieces
    made.push_back(Background(540, 960, 90));
    // All pictures are requested before the first is waited for, so several can be in work
    // together. Their pixels must be complete before the pool is detached and, in the loop below,
    // destroyed.
    for (const engine::PictureRef& p : made) p->EnsurePixels();
    BakeOn(nullptr);
    return made;
  };
  const std::vector<engine::PictureRef> whole = paint(nullptr);
  for (int threads : {1, 5}) {
    SCOPED_TRACE(threads);
    engine::WorkerPool pool(threads);
    const std::vector<engine::PictureRef> pieces = paint(&pool);
    ASSERT_EQ(pieces.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(pieces[i]->pixels, whole[i]->pixels) << whole[i]->name;
      EXPECT_EQ(pieces[i]->width, whole[i]->width) << whole[i]->name;
    }
  }
  ClearPictureCache();
}

TEST(ArtPictures, KindsPastTheLastWrapAroundAndNamesAreDistinct) {
  const int n = GoodsKindCount();
  // Equal references mean the kind is wrapped before the cache is asked. With 12 kinds, 12 gives
  // 0, -1 gives 11 and 29 gives 5; a plain % would leave -1 negative.
  EXPECT_EQ(Goods(n, 48, 180), Goods(0, 48, 180));
  EXPECT_EQ(Goods(-1, 48, 180), Goods(n - 1, 48, 180));
  EXPECT_EQ(Goods(2 * n + 5, 48, 180), Goods(5, 48, 180));
  std::vector<std::string_view> names;
  for (int k = 0; k < n; ++k) names.push_back(GoodsKindName(k));
  // Sorting brings equal names next to each other, where adjacent_find sees them.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(ArtPictures, SizesOutsideTheSaneRangeAreClamped) {
  const engine::PictureRef tiny = Goods(0, 0, 180);
  EXPECT_EQ(tiny->width, 1);
  EXPECT_EQ(tiny->pixels.size(), 1u);
  EXPECT_EQ(Rack(-20, 5, 180)->width, 1);
  EXPECT_EQ(ClampSize(100000), 4096);
  EXPECT_EQ(ClampSize(-3), 1);
  EXPECT_EQ(ClampSize(300), 300);
}

TEST(ArtPictures, BackgroundIsAShopWallAboveAWoodenFloor) {
  const engine::PictureRef bg = Background(108, 192, 180);
  // y counts downwards: 20 is near the top of the 192 rows, 185 near the bottom.
  const std::uint32_t wall = bg->At(54, 20), floor = bg->At(54, 185);
  auto sum = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  // Warm paper above, darker wood below the rail.
  EXPECT_GT((wall >> 16) & 0xFF, wall & 0xFF);
  EXPECT_GT((floor >> 16) & 0xFF, floor & 0xFF);
  EXPECT_GT(sum(wall), sum(floor) + 150);
}

// Relative luminance of straight sRGB, optionally as a deuteranope sees it (Machado et al.,
// full severity, applied to linear light).
double Luminance(double r, double g, double b, bool deuteranopia) {
  // Undoes the sRGB curve, since the matrix and the weights below hold for linear light. Half of
  // full scale, 127.5, becomes about 0.214.
  auto linear = [](double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  double lr = linear(r), lg = linear(g), lb = linear(b);
  if (deuteranopia) {
    // Each row sums to 1 within rounding, so greys keep their luminance. The results go into new
    // variables because all three rows need the original channels.
    const double dr = 0.367322 * lr + 0.860646 * lg - 0.227968 * lb;
    const double dg = 0.280085 * lr + 0.672501 * lg + 0.047413 * lb;
    const double db = -0.011820 * lr + 0.042940 * lg + 0.968881 * lb;
    // The negative coefficients can leave the range: pure blue gives -0.228 for red.
    lr = std::clamp(dr, 0.0, 1.0), lg = std::clamp(dg, 0.0, 1.0), lb = std::clamp(db, 0.0, 1.0);
  }
  return 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
}

// Back-row goods are tinted grey (0.5); they must still stand out from the rack's back wall by
// at least 3:1, for every kind, also for a deuteranope.
TEST(ArtPictures, BackRowGoodsContrastWithTheBackWall) {
  const engine::PictureRef rack = Rack(420, 260, 180);
  const std::uint32_t wall = rack->At(210, 70);
  ASSERT_EQ(Alpha(wall), 255u);
  for (const bool deuteranopia : {false, true}) {
    const double wallY =
        Luminance((wall >> 16) & 0xFF, (wall >> 8) & 0xFF, wall & 0xFF, deuteranopia);
    for (int k = 0; k < GoodsKindCount(); ++k) {
      const engine::PictureRef goods = Goods(k, 64, 180);
      double y = 0, n = 0;
      for (std::uint32_t px : goods->pixels) {
        if (Alpha(px) < 255) continue;
        // The tint halves the stored sRGB values, before they are made linear. It must match the
        // back-row tint in board/rack_slot.cpp, or this checks a shade the board does not show.
        y += Luminance(0.5 * ((px >> 16) & 0xFF), 0.5 * ((px >> 8) & 0xFF), 0.5 * (px & 0xFF),
                       deuteranopia);
        n += 1;
      }
      // The lighter luminance goes on top, so goods may be lighter or darker than the wall. A wall
      // at 0.40 and goods at 0.10 give 0.45 / 0.15, just 3.
      const double contrast = (std::max(wallY, y / n) + 0.05) / (std::min(wallY, y / n) + 0.05);
      EXPECT_GE(contrast, 3.0) << GoodsKindName(k) << (deuteranopia ? " (deuteranopia)" : "");
    }
  }
}

TEST(ArtPictures, SelectedGlowIsARingBrighterAtItsRimThanAtItsCentre) {
  const engine::PictureRef glow = SelectedGlow(100, 180);
  // The 60 is added on the right because alphas are unsigned and a difference could wrap round.
  EXPECT_GT(Alpha(glow->At(90, 50)), Alpha(glow->At(50, 50)) + 60);
  EXPECT_EQ(Alpha(glow->At(0, 50)), 0u);
}

}  // namespace
}  // namespace art
