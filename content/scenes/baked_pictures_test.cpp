// Pictures and clips made on a worker pool: promises of the asked size at once, then the same
// pixels and samples the eager path makes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/art/picture_cache.h"
#include "content/scenes/praise_words.h"
#include "content/sound/clip_cache.h"
#include "content/sound/sound_effects.h"
#include "platform/worker_pool.h"

namespace content {
namespace {

class BakedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    art::ClearPictureCache();
    sound::ClearClipCache();
  }
  void TearDown() override {
    art::MakeWhenNeeded(false);
    sound::MakeWhenNeeded(false);
    art::BakeOn(nullptr);
    sound::BakeOn(nullptr);
    art::ClearPictureCache();
    sound::ClearClipCache();
  }
};

TEST_F(BakedTest, PromisedPicturesHaveTheSizeAndPixelsOfTheEagerOnes) {
  const std::vector<std::function<engine::PictureRef()>> makers{
      [] { return art::Goods(4, 90, 150); },
      [] { return art::Rack(300, 160, 150); },
      [] { return art::Background(54, 96, 75); },
      [] { return art::Button(art::ButtonColor::Green, 200, 80, 1); },
      [] { return art::IconPicture(art::Icon::Heart, 64, 1); },
      [] { return PraiseWord(3, 60, 150); }};
  std::vector<engine::PictureRef> eager;
  for (const auto& make : makers) eager.push_back(make());
  art::ClearPictureCache();

  engine::WorkerPool pool(3);
  art::BakeOn(&pool);
  for (std::size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE(eager[i]->name);
    const engine::PictureRef promised = makers[i]();
    ASSERT_NE(promised, eager[i]);
    EXPECT_EQ(makers[i](), promised);  // one promise per key
    EXPECT_EQ(promised->width, eager[i]->width);
    EXPECT_EQ(promised->height, eager[i]->height);
    EXPECT_EQ(promised->pixelsPerUnit, eager[i]->pixelsPerUnit);
    promised->EnsurePixels();
    EXPECT_EQ(promised->pixels, eager[i]->pixels);
  }
  pool.Drain();
}

TEST_F(BakedTest, PromisedClipsSoundLikeTheEagerOnes) {
  const engine::AudioClipRef eager = sound::Pick();
  sound::ClearClipCache();
  engine::WorkerPool pool(2);
  sound::BakeOn(&pool);
  const engine::AudioClipRef promised = sound::Pick();
  EXPECT_EQ(sound::Pick(), promised);
  promised->EnsureSamples();
  EXPECT_EQ(promised->samples, eager->samples);
  EXPECT_EQ(promised->sampleRate, eager->sampleRate);
  pool.Drain();
}

// A run that shows and plays nothing: the pool is there, yet nothing is made until read, and
// what is read then is what the eager path makes.
TEST_F(BakedTest, MadeWhenNeededWaitsForTheFirstReader) {
  const engine::PictureRef eagerButton = art::Button(art::ButtonColor::Blue, 120, 60, 1);
  const engine::PictureRef eagerBackdrop = art::Background(54, 96, 75);
  const engine::AudioClipRef eagerClip = sound::Pick();
  art::ClearPictureCache();
  sound::ClearClipCache();

  engine::WorkerPool pool(2);
  art::BakeOn(&pool);
  sound::BakeOn(&pool);
  art::MakeWhenNeeded(true);
  sound::MakeWhenNeeded(true);
  const engine::PictureRef button = art::Button(art::ButtonColor::Blue, 120, 60, 1);
  const engine::PictureRef backdrop = art::Background(54, 96, 75);
  const engine::AudioClipRef clip = sound::Pick();
  pool.Drain();
  EXPECT_TRUE(button->Pending());
  EXPECT_TRUE(backdrop->Pending());
  EXPECT_TRUE(clip->Pending());
  EXPECT_EQ(button->width, eagerButton->width);
  EXPECT_EQ(clip->frames(), eagerClip->frames());

  button->EnsurePixels();
  backdrop->EnsurePixels();
  clip->EnsureSamples();
  EXPECT_EQ(button->pixels, eagerButton->pixels);
  EXPECT_EQ(backdrop->pixels, eagerBackdrop->pixels);
  EXPECT_EQ(clip->samples, eagerClip->samples);

  // Back to baking ahead: a new request is drawn by the pool without anyone reading it.
  art::MakeWhenNeeded(false);
  const engine::PictureRef later = art::Button(art::ButtonColor::Green, 120, 60, 1);
  pool.Drain();
  EXPECT_FALSE(later->Pending());
}

}  // namespace
}  // namespace content
