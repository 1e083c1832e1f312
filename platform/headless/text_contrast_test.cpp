// The contrast check on hand-made frames: known colours measure as the guidelines' formula
// says, and only the texts a player reads now are measured.
#include "platform/headless/text_contrast.h"

#include <gtest/gtest.h>

#include "platform/headless/surface_renderer.h"

namespace engine {
namespace {

DrawItem Plate(ScreenRect r, Color c) {
  DrawItem item;
  item.kind = DrawItem::Kind::Fill;
  item.rect = r;
  item.tint = c;
  return item;
}

DrawItem Caption(const char* words, ScreenRect r, Color c) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = words;
  item.fontSize = 90;
  item.rect = r;
  item.tint = c;
  return item;
}

std::uint32_t Argb(Color c) {
  auto ch = [](float v) { return std::uint32_t(std::lround(v * 255)); };
  return 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

TEST(TextContrastTest, ATextOnAPlateMeasuresAsItsTwoColours) {
  const Color white{1, 1, 1, 1}, navy{0.10f, 0.12f, 0.28f, 1}, cream{1, 0.96f, 0.86f, 1},
      ink{0.30f, 0.20f, 0.10f, 1};
  struct Case {
    Color text, plate;
  } cases[] = {{white, navy}, {white, cream}, {ink, cream}, {cream, ink}};
  SurfaceRenderer surface(540, 960);
  for (const Case& c : cases) {
    DrawList list;
    list.items = {Plate({100, 800, 880, 300}, c.plate),
                  Caption("Level 12", {140, 850, 800, 200}, c.text)};
    const std::vector<TextContrast> measured = MeasureTextContrast(surface, list);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].text, "Level 12");
    const double expected = ContrastRatio(Argb(c.text), Argb(c.plate));
    EXPECT_NEAR(measured[0].ratio, expected, expected * 0.08);
  }
  EXPECT_NEAR(ContrastRatio(0xFFFFFFFF, 0xFF000000), 21, 0.01);
  EXPECT_NEAR(ContrastRatio(0xFF777777, 0xFF777777), 1, 0.01);
}

// A drop shadow is part of its text's backdrop; texts under a dimmer, covered or fading are
// not read now.
TEST(TextContrastTest, OnlyTheTextsAPlayerReadsNowAreMeasured) {
  SurfaceRenderer surface(540, 960);
  DrawList list;
  list.clear = {0.5f, 0.5f, 0.5f, 1};
  DrawItem fading = Caption("Fading", {140, 200, 800, 150}, {1, 1, 1, 0.5f});
  list.items = {Caption("Title", {145, 1500, 800, 200}, {0.2f, 0.1f, 0, 1}),
                Caption("Title", {140, 1505, 800, 200}, {1, 0.85f, 0.2f, 1}),
                Caption("Covered", {140, 1100, 800, 150}, {1, 1, 1, 1}),
                Plate({100, 1050, 880, 250}, {0, 0, 0, 1}),
                fading,
                Caption("Dimmed", {140, 600, 800, 150}, {1, 1, 1, 1}),
                Plate({0, 0, 1080, 900}, {0, 0, 0, 0.6f}),
                Caption("Shown", {140, 400, 800, 150}, {1, 1, 1, 1})};
  const std::vector<TextContrast> measured = MeasureTextContrast(surface, list);
  ASSERT_EQ(measured.size(), 2u);
  EXPECT_EQ(measured[0].text, "Title");
  EXPECT_EQ(measured[0].rect.x, 140);  // the face, not its shadow
  EXPECT_EQ(measured[1].text, "Shown");
}

}  // namespace
}  // namespace engine
