// Headless drawing: a hand-made draw list painted on a surface shows the expected colours.
#include "platform/headless/surface_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/log_capture.h"

namespace engine {
namespace {

constexpr std::uint32_t kNavy = 0xFF000080;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kBlack = 0xFF000000;

std::shared_ptr<Picture> SolidPicture(std::uint32_t argb, int w = 4, int h = 4) {
  auto p = std::make_shared<Picture>();
  p->name = "solid";
  p->width = w;
  p->height = h;
  p->pixels.assign(std::size_t(w * h), argb);
  return p;
}

DrawItem Fill(ScreenRect r, Color c, float fill = 1) {
  DrawItem item;
  item.kind = DrawItem::Kind::Fill;
  item.rect = r;
  item.tint = c;
  item.fill = fill;
  return item;
}

DrawItem PictureItem(const Picture& p, ScreenRect r, Color tint = {}) {
  DrawItem item;
  item.kind = DrawItem::Kind::Picture;
  item.picture = &p;
  item.rect = r;
  item.tint = tint;
  return item;
}

class SurfaceRendererTest : public ::testing::Test {
 protected:
  LogCapture log;
  std::shared_ptr<Picture> green = SolidPicture(kGreen);
  std::shared_ptr<Picture> white = SolidPicture(0xFFFFFFFF);
  DrawList list;

  // Red lower-left quarter, a green picture over its upper-right corner, a yellow-tinted white
  // picture, a half-filled bar and a half-transparent white square, all over navy.
  void MakeScene() {
    list.clear = {0, 0, 0.5f, 1};
    list.items = {
        Fill({0, 0, 540, 960}, {1, 0, 0, 1}),
        PictureItem(*green, {270, 480, 540, 960}),
        PictureItem(*white, {800, 100, 200, 200}, {1, 1, 0, 1}),
        Fill({0, 1500, 1080, 100}, {0, 1, 0, 1}, 0.5f),
        Fill({100, 1700, 200, 200}, {1, 1, 1, 0.5f}),
    };
  }
};

// A picture drawn plain and tinted in one frame, as a front-row and a shaded back-row goods
// item are, shows each draw's own colour, frame after frame.
TEST_F(SurfaceRendererTest, OnePictureDrawnPlainAndTintedKeepsEachDrawsColour) {
  list.clear = {0, 0, 0, 1};
  list.items = {PictureItem(*white, {0, 0, 200, 200}),
                PictureItem(*white, {300, 0, 200, 200}, {0.5f, 0.5f, 0.5f, 1}),
                PictureItem(*white, {600, 0, 200, 200}, {1, 1, 1, 0.5f}),
                PictureItem(*white, {0, 300, 200, 200})};
  SurfaceRenderer surface(540, 960);
  ASSERT_TRUE(surface.ok());
  for (int frame = 0; frame < 3; ++frame) {
    surface.Draw(list);
    EXPECT_EQ(surface.PixelAtScreen({100, 100}), 0xFFFFFFFFu) << frame;
    EXPECT_NEAR(int(surface.PixelAtScreen({400, 100}) & 0xFF), 128, 2) << frame;
    EXPECT_NEAR(int(surface.PixelAtScreen({700, 100}) & 0xFF), 128, 2) << frame;
    EXPECT_EQ(surface.PixelAtScreen({100, 400}), 0xFFFFFFFFu) << frame;
  }
}

TEST_F(SurfaceRendererTest, LaterItemsCoverEarlierOnesWithTintAndFill) {
  MakeScene();
  SurfaceRenderer surface(540, 960);
  ASSERT_TRUE(surface.ok());
  surface.Draw(list);

  struct Probe {
    const char* what;
    Vec2 at;
    std::uint32_t expected;
  };
  const Probe probes[] = {
      {"clear colour outside every item", {1000, 1000}, kNavy},
      {"the red fill alone", {100, 100}, kRed},
      {"the green picture over the red fill", {400, 600}, kGreen},
      {"the green picture past the red", {700, 1300}, kGreen},
      {"a white picture tinted yellow", {900, 200}, kYellow},
      {"the filled left half of the bar", {200, 1550}, kGreen},
      {"the unfilled right half of the bar", {800, 1550}, kNavy},
  };
  for (const Probe& p : probes) EXPECT_EQ(surface.PixelAtScreen(p.at), p.expected) << p.what;

  // Half-transparent white over navy: halfway between them in every channel.
  const std::uint32_t blend = surface.PixelAtScreen({200, 1800});
  EXPECT_NEAR(int((blend >> 16) & 0xFF), 128, 2);
  EXPECT_NEAR(int((blend >> 8) & 0xFF), 128, 2);
  EXPECT_NEAR(int(blend & 0xFF), 192, 2);
}

TEST_F(SurfaceRendererTest, WiderOutputIsLetterboxedWithBlackBars) {
  list.clear = {0, 0, 0.5f, 1};
  list.items = {Fill({0, 0, 1080, 1920}, {1, 0, 0, 1})};
  SurfaceRenderer surface(640, 960);
  surface.Draw(list);
  const PixelRect v = surface.painter().viewport();
  EXPECT_EQ(v.x, 50);
  EXPECT_EQ(v.w, 540);
  EXPECT_EQ(v.h, 960);
  EXPECT_EQ(surface.PixelAt(10, 480), kBlack);
  EXPECT_EQ(surface.PixelAt(630, 480), kBlack);
  EXPECT_EQ(surface.PixelAt(320, 480), kRed);
}

// A window's popup popping open: while the picture grows it is stretched from its own pixels
// (one copy at its own size, none per frame); once its size holds, it is resampled at that size
// and looks as a headless frame of it does.
TEST_F(SurfaceRendererTest, APictureThatKeepsChangingSizeIsStretchedUntilTheSizeHolds) {
  list.clear = {0, 0, 0, 1};
  SurfaceRenderer still(540, 960);
  SurfaceRenderer window(540, 960);
  window.painter().StretchWhileResizing(true);
  auto drawAt = [&](float side) {
    list.items = {PictureItem(*white, {100, 100, side, side}, {1, 1, 0, 1})};
    window.Draw(list);
  };
  drawAt(100);  // first sight: resampled, as ever
  EXPECT_EQ(window.painter().ScaledPicturesMade(), 1u);
  for (float side : {120.f, 140.f, 160.f, 180.f}) drawAt(side);
  EXPECT_EQ(window.painter().ScaledPicturesMade(), 2u);  // the one copy at its own size
  drawAt(200);
  drawAt(200);  // the size held: resampled at it
  EXPECT_EQ(window.painter().ScaledPicturesMade(), 3u);
  still.Draw(list);
  for (const Vec2 at : {Vec2{110, 110}, Vec2{200, 200}, Vec2{290, 290}})
    EXPECT_EQ(window.PixelAtScreen(at), still.PixelAtScreen(at));
  drawAt(200);
  EXPECT_EQ(window.painter().ScaledPicturesMade(), 3u);
}

TEST_F(SurfaceRendererTest, SteadyFramesReuseScaledPicturesAndANewVersionRescales) {
  MakeScene();
  SurfaceRenderer surface(540, 960);
  surface.Draw(list);
  const std::size_t made = surface.painter().ScaledPicturesMade();
  EXPECT_EQ(made, 2u);
  for (int i = 0; i < 5; ++i) surface.Draw(list);
  EXPECT_EQ(surface.painter().ScaledPicturesMade(), made);

  green->pixels.assign(green->pixels.size(), kRed);
  ++green->version;
  surface.Draw(list);
  EXPECT_EQ(surface.painter().ScaledPicturesMade(), made + 1);
  EXPECT_EQ(surface.PixelAtScreen({700, 1300}), kRed);
}

TEST_F(SurfaceRendererTest, TextDrawsInItsColourInsideItsBox) {
  list.clear = {0, 0, 0, 1};
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = "HHHH";
  text.fontSize = 200;
  text.rect = {0, 800, 1080, 400};
  text.tint = {1, 0, 0, 1};
  list.items = {text};
  SurfaceRenderer surface(540, 960);
  surface.Draw(list);

  int red = 0, other = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x) {
      const std::uint32_t p = surface.PixelAt(x, y);
      if (p == kBlack) continue;
      const bool reddish = ((p >> 8) & 0xFF) == 0 && (p & 0xFF) == 0;
      (reddish ? red : other) += 1;
      EXPECT_TRUE(y >= 960 - 600 && y < 960 - 400) << "text outside its box at row " << y;
    }
  EXPECT_GT(red, 500);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(log.lines().empty());
}

// A word never breaks across lines ("+20" as "+2" over "0"): too wide for its box, it shrinks
// to it and stays on one line; words with spaces between them still wrap.
TEST_F(SurfaceRendererTest, AWordTooWideForItsBoxShrinksToItOnOneLine) {
  list.clear = {0, 0, 0, 1};
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.fontSize = 120;
  text.rect = {400, 800, 280, 140};  // 140 x 70 surface pixels
  text.tint = {1, 1, 1, 1};
  for (const char* word : {"+48", "100:00", "999999"}) {
    SCOPED_TRACE(word);
    text.text = word;
    list.items = {text};
    SurfaceRenderer surface(540, 960);
    surface.Draw(list);
    int lit = 0, left = 540, right = -1;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) {
        if (surface.PixelAt(x, y) == kBlack) continue;
        ++lit;
        left = std::min(left, x);
        right = std::max(right, x);
        EXPECT_TRUE(y >= 960 - 470 && y < 960 - 400) << "outside its box at row " << y;
      }
    EXPECT_GT(lit, 100);
    EXPECT_GE(left, 200);
    EXPECT_LT(right, 340);
  }
}

// The lit (not black) pixels of a surface: their bounds and, top to bottom, each run of lit
// rows (a line of text) with its width.
struct Lit {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  std::vector<int> lineWidths;
};

Lit LitPixels(const SurfaceRenderer& surface) {
  Lit lit;
  bool inLine = false;
  for (int y = 0; y < surface.height(); ++y) {
    int rowLeft = 1 << 20, rowRight = -1;
    for (int x = 0; x < surface.width(); ++x)
      if (surface.PixelAt(x, y) != kBlack) rowLeft = std::min(rowLeft, x), rowRight = x;
    if (rowRight < 0) {
      inLine = false;
      continue;
    }
    lit.left = std::min(lit.left, rowLeft), lit.right = std::max(lit.right, rowRight);
    lit.top = std::min(lit.top, y), lit.bottom = y;
    if (!inLine) lit.lineWidths.push_back(0);
    inLine = true;
    lit.lineWidths.back() = std::max(lit.lineWidths.back(), rowRight - rowLeft + 1);
  }
  return lit;
}

DrawItem TextItem(const char* words, float size, ScreenRect box, float scale = 1) {
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = words;
  text.fontSize = size;
  text.rect = box;
  text.tint = {1, 1, 1, 1};
  text.scale = scale;
  return text;
}

// A popup scaling in draws its caption as the laid-out lines made smaller, never re-wrapped
// into the shrunken box ("Le/vel/co/m/ple/te!").
TEST_F(SurfaceRendererTest, AScaledTextKeepsTheLinesOfItsFullSize) {
  list.clear = {0, 0, 0, 1};
  SurfaceRenderer surface(540, 960);
  list.items = {TextItem("Level complete!", 78, {140, 900, 800, 110})};
  surface.Draw(list);
  const Lit full = LitPixels(surface);
  ASSERT_EQ(full.lineWidths.size(), 1u);
  for (float scale : {0.5f, 0.2f}) {
    SCOPED_TRACE(scale);
    list.items = {TextItem("Level complete!", 78,
                           {540 - 400 * scale, 955 - 55 * scale, 800 * scale, 110 * scale}, scale)};
    surface.Draw(list);
    const Lit small = LitPixels(surface);
    ASSERT_EQ(small.lineWidths.size(), 1u);
    EXPECT_NEAR(small.right - small.left, (full.right - full.left) * scale, 3);
    EXPECT_NEAR(small.bottom - small.top, (full.bottom - full.top) * scale, 3);
  }
}

// A caption never leaves its last word alone on a line: just too long for one line, it is
// drawn a little smaller on one; needing more, its lines come out even.
TEST_F(SurfaceRendererTest, AWrappedCaptionLeavesNoWordAlone) {
  list.clear = {0, 0, 0, 1};
  SurfaceRenderer surface(540, 960);
  const char* head = "We use data to show ads you like and measure";
  list.items = {TextItem(head, 44, {0, 900, 1080, 200})};
  surface.Draw(list);
  const Lit one = LitPixels(surface);
  ASSERT_EQ(one.lineWidths.size(), 1u);
  const float headWidth = float(one.right - one.left + 1) * 2;  // in screen units
  // Each width fits the head exactly on a number of lines: plain wrapping puts "them." alone.
  for (float lines : {1.0f, 0.55f, 0.4f}) {
    SCOPED_TRACE(lines);
    const float width = headWidth * lines + 16;
    list.items = {TextItem("We use data to show ads you like and measure them.", 44,
                           {540 - width / 2, 700, width, 600})};
    surface.Draw(list);
    const Lit text = LitPixels(surface);
    ASSERT_FALSE(text.lineWidths.empty());
    if (lines == 1.0f) {
      EXPECT_EQ(text.lineWidths.size(), 1u);
    }
    const int widest = *std::max_element(text.lineWidths.begin(), text.lineWidths.end());
    EXPECT_GT(text.lineWidths.back(), widest / 3) << "the last line is a lone word";
    EXPECT_LE(text.right - text.left, int(width / 2) + 1);
  }
}

// A window painting only what changed shows, frame after frame, what painting every frame
// whole shows: items moving, growing (stretched), fading, going and coming (later items shift
// places in the list), swapping places, changing pixels, texts changing, a fill passing over
// part of a text drawn smaller than it was laid out, the clear colour.
TEST_F(SurfaceRendererTest, PaintingOnlyWhatChangedShowsWhatAWholePaintShows) {
  auto backdrop = SolidPicture(0xFF203040, 8, 8);
  auto gradient = std::make_shared<Picture>();
  gradient->name = "gradient";
  gradient->width = gradient->height = 16;
  for (int i = 0; i < 256; ++i)
    gradient->pixels.push_back(std::uint32_t(0x80 + i / 2) << 24 | std::uint32_t(i) << 16 | 0x40);
  SurfaceRenderer whole(270, 480), changes(270, 480);
  for (SurfaceRenderer* s : {&whole, &changes}) s->painter().StretchWhileResizing(true);
  changes.painter().PaintChangesOnly(true);
  const char* counts[] = {"0:59", "0:58", "0:57"};

  auto frameAt = [&](int f) {
    list.clear = f < 9 ? Color{0, 0, 0.5f, 1} : Color{0.2f, 0, 0, 1};
    list.items = {PictureItem(*backdrop, {0, 200, 1080, 1500}),
                  PictureItem(*green, {100 + 37.f * f, 300, 200, 200}),
                  PictureItem(*gradient, {500, 500, 150 + 45.f * std::min(f, 5), 150})};
    if (f >= 4 && f < 7) list.items.push_back(Fill({50, 900, 600, 300}, {1, 1, 1, 0.1f * f}));
    const DrawItem a = PictureItem(*white, {600, 1000, 300, 300}, {1, 0, 0, 0.6f});
    const DrawItem b = PictureItem(*gradient, {700, 1100, 300, 300});
    list.items.push_back(f == 5 ? b : a);
    list.items.push_back(f == 5 ? a : b);
    list.items.push_back(TextItem(counts[f / 4 % 3], 90, {700, 1700, 300, 150}));
    list.items.push_back(TextItem("Level complete!", 78, {100, 1300, 800, 110}, 0.6f));
    list.items.push_back(Fill({20.f + 30 * f, 1310, 70, 40}, {1, 0, 1, 0.5f}));
    list.items.push_back(Fill({0, 0, 1080 * (0.1f + 0.05f * (f % 3)), 80}, {0, 1, 0, 1}));
  };
  for (int f = 0; f < 14; ++f) {
    SCOPED_TRACE(f);
    if (f == 6) {
      white->pixels.assign(white->pixels.size(), kYellow);
      ++white->version;
    }
    if (f != 12) frameAt(f);  // frame 12 repeats frame 11
    whole.Draw(list);
    changes.Draw(list);
    int differ = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 270; ++x) differ += whole.PixelAt(x, y) != changes.PixelAt(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(whole.painter().RepaintedPixels(), 270 * 480);
    if (f == 12) {
      EXPECT_EQ(changes.painter().RepaintedPixels(), 0);
    }
    if (f == 1 || f == 10) {
      EXPECT_LT(changes.painter().RepaintedPixels(), 270 * 480 / 3);
    }
  }
}

// A tint in the pixels looks as a modulated draw does, to a rounding; a tint in passing (an
// item fading in) is modulated as it is drawn, not made into a texture every frame.
TEST_F(SurfaceRendererTest, ATintInThePixelsLooksAsAModulatedDraw) {
  list.clear = {0, 0, 0, 1};
  SurfaceRenderer surface(540, 960);
  surface.painter().TintInThePixels(true);
  auto frame = [&](float fade) {
    list.items = {PictureItem(*white, {0, 0, 200, 200}, {0.5f, 0.25f, 1, 1}),
                  PictureItem(*white, {300, 0, 200, 200}, {1, 1, 1, fade}),
                  TextItem("HHHH", 200, {0, 800, 1080, 400})};
    list.items.back().tint = {1, 0, 0, fade};
    surface.Draw(list);
  };
  auto near = [](std::uint32_t pixel, int r, int g, int b) {
    return std::abs(int(pixel >> 16 & 0xFF) - r) <= 2 &&
           std::abs(int(pixel >> 8 & 0xFF) - g) <= 2 && std::abs(int(pixel & 0xFF) - b) <= 2;
  };
  frame(1);
  const std::size_t textures = surface.painter().CachedTextureCount();
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const float fade = 0.1f * float(i);
    frame(fade);
    const int grey = int(std::lround(255 * fade));
    EXPECT_TRUE(near(surface.PixelAtScreen({100, 100}), 128, 64, 255));
    EXPECT_TRUE(near(surface.PixelAtScreen({400, 100}), grey, grey, grey));
  }
  EXPECT_LE(surface.painter().CachedTextureCount(), textures + 3);
  for (int i = 0; i < 3; ++i) frame(0.5f);  // the fade holds: now in the pixels
  EXPECT_TRUE(near(surface.PixelAtScreen({400, 100}), 128, 128, 128));
}

// A picture enlarged by the renderer's filtering looks as it does resampled, and costs no
// resampling: an opaque one, and one whose visible pixels meet transparent ones (filtering alone
// would darken its edges towards the transparent pixels' black). One drawn smaller is still
// resampled (filtering would skip its pixels).
TEST_F(SurfaceRendererTest, APictureEnlargedByTheRendererLooksAsItDoesResampled) {
  auto ramp = SolidPicture(0, 27, 58);
  for (int y = 0; y < 58; ++y)
    for (int x = 0; x < 27; ++x)
      ramp->At(x, y) = 0xFF000000u | std::uint32_t(x * 9) << 16 | std::uint32_t(y * 4) << 8 | 0x40;
  // A ramp inside a transparent border, with a half-transparent pixel on its edge (smoothed as
  // the art's edges are: the colour inside, partly covered).
  auto framed = SolidPicture(0, 31, 62);
  for (int y = 2; y < 60; ++y)
    for (int x = 2; x < 29; ++x) framed->At(x, y) = ramp->At(x - 2, y - 2);
  framed->At(2, 30) = 0x80000000u | (framed->At(2, 30) & 0xFFFFFF);
  // The picture drawn over the screen, and again smaller in a corner when `twice`.
  auto see = [&](bool gpu, const Picture& p, ScreenRect at, bool twice = false) {
    SurfaceRenderer surface(540, 960);
    surface.painter().EnlargeOnTheGpu(gpu);
    list.clear = {0, 0, 0.5f, 1};
    list.items = {PictureItem(p, at)};
    if (twice) list.items.push_back(PictureItem(p, {0, 0, 300, 500}));
    surface.Draw(list);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 960; y += 7)
      for (int x = 0; x < 540; x += 5) pixels.push_back(surface.PixelAt(x, y));
    return std::pair(pixels, surface.painter().ScaledPicturesMade());
  };
  auto worst = [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)));
    return most;
  };
  for (const Picture* p : {ramp.get(), framed.get()}) {
    SCOPED_TRACE(p == ramp.get() ? "opaque" : "framed");
    const auto resampled = see(false, *p, {0, 0, 1080, 1920}).first;
    const auto filtered = see(true, *p, {0, 0, 1080, 1920}).first;
    ASSERT_EQ(resampled.size(), filtered.size());
    EXPECT_LE(worst(resampled, filtered), 3);
    // Two enlarged sizes share the one texture at the picture's own size.
    EXPECT_EQ(see(false, *p, {0, 0, 1080, 1920}, true).second, 2u);
    EXPECT_EQ(see(true, *p, {0, 0, 1080, 1920}, true).second, 1u);
  }
  EXPECT_EQ(see(true, *ramp, {0, 0, 20, 40}).first, see(false, *ramp, {0, 0, 20, 40}).first);
}

TEST_F(SurfaceRendererTest, MissingFontCostsOneErrorLineAndTheTextsOnly) {
  list.clear = {0, 0, 0, 1};
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = "Hello";
  text.fontSize = 48;
  text.rect = {0, 0, 1080, 1920};
  list.items = {text, Fill({0, 0, 100, 100}, {1, 0, 0, 1})};
  SurfaceRenderer surface(540, 960, "/nonexistent/NoSuchFont.ttf");
  for (int i = 0; i < 3; ++i) surface.Draw(list);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
  EXPECT_EQ(surface.PixelAtScreen({20, 20}), kRed);
}

TEST_F(SurfaceRendererTest, SavedPngReadsBackWithTheSameColours) {
  MakeScene();
  SurfaceRenderer surface(540, 960);
  surface.Draw(list);
  const std::string path = ::testing::TempDir() + "surface_renderer_test.png";
  ASSERT_TRUE(surface.SavePng(path));

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 540);
  EXPECT_EQ(argb->h, 960);
  auto at = [argb](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                  y * argb->pitch)[x];
  };
  EXPECT_EQ(at(50, 910), kRed);
  EXPECT_EQ(at(350, 300), kGreen);
  SDL_FreeSurface(argb);
  std::remove(path.c_str());
}

TEST_F(SurfaceRendererTest, SavingWhereNoFileCanBeMadeFailsNamingThePath) {
  SurfaceRenderer surface(54, 96);
  surface.Draw(list);
  EXPECT_FALSE(surface.SavePng("/nonexistent-dir/shot.png"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("/nonexistent-dir/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
