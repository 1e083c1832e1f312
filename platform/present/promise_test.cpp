// Promised pictures and clips: made once, by whoever needs them first, on any thread; a
// drawing of the wrong size is fitted to the promise.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/present/audio_clip.h"
#include "platform/present/picture.h"
#include "platform/worker_pool.h"

namespace engine {
namespace {

// The tests check that a promised picture or clip has its shape before anything is made, and that
// its maker runs once however many callers ask for the content. Makers count or note their runs,
// and the result is then read back to see how it was fitted to the promise. Where threads matter,
// a WorkerPool lives in an inner block, so it is gone before the checks that follow the block.
PictureRef Solid(int w, int h, std::uint32_t colour) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  p->pixels.assign(std::size_t(w) * std::size_t(h), colour);
  return p;
}

TEST(PromisedPicture, KnowsItsSizeAtOnceAndDrawsOnceWhenFirstNeeded) {
  int draws = 0;
  PictureRef p = PromisePicture("tile", 3, 2, 50, [&] {
    ++draws;
    return Solid(3, 2, 0xff00ff00u);
  });
  EXPECT_EQ(p->width, 3);
  EXPECT_EQ(p->height, 2);
  EXPECT_EQ(p->pixelsPerUnit, 50);
  EXPECT_TRUE(p->Pending());
  EXPECT_EQ(draws, 0);
  p->EnsurePixels();
  // The second call finds the pixels already there and must not run the maker again.
  p->EnsurePixels();
  EXPECT_EQ(draws, 1);
  EXPECT_FALSE(p->Pending());
  EXPECT_EQ(p->At(2, 1), 0xff00ff00u);
}

TEST(PromisedPicture, ADrawingOfAnotherSizeIsCutOrPaddedToThePromise) {
  // Four pixels in one row against a promise of 2 x 2: the first two are kept, the rest of the row
  // is cut, and the absent second row becomes zeros.
  PictureRef wide = PromisePicture("wide", 2, 2, 1, [] { return Solid(4, 1, 0xffffffffu); });
  wide->EnsurePixels();
  ASSERT_EQ(wide->pixels.size(), 4u);
  EXPECT_EQ(wide->At(1, 0), 0xffffffffu);
  EXPECT_EQ(wide->At(0, 1), 0u);
  // A maker that returns no picture at all still yields the promised number of pixels, all zero.
  PictureRef none = PromisePicture("none", 2, 1, 1, [] { return PictureRef(); });
  none->EnsurePixels();
  EXPECT_EQ(none->pixels, std::vector<std::uint32_t>(2, 0u));
}

TEST(PromisedPicture, ThreadsRacingForOnePictureDrawItOnce) {
  std::atomic<int> draws{0};
  PictureRef p = PromisePicture("raced", 8, 8, 1, [&] {
    ++draws;
    return Solid(8, 8, 7);
  });
  {
    WorkerPool pool(4);
    // Each job holds its own reference to the picture. Sixteen jobs on four threads race with the
    // test's own call below.
    for (int i = 0; i < 16; ++i) pool.Submit([p] { p->EnsurePixels(); });
    p->EnsurePixels();
    pool.Drain();
  }
  EXPECT_EQ(draws.load(), 1);
  EXPECT_EQ(p->At(7, 7), 7u);
}

// One busy worker: a picture a frame waits for is made before the work asked for earlier (a
// panel), the music after both, and hurrying once the pool is gone does nothing.
TEST(PromisedPicture, AHurriedPictureIsMadeBeforeWorkQueuedEarlier) {
  std::mutex m;
  std::vector<std::string> order;
  auto note = [&](std::string what) {
    std::lock_guard lock(m);
    order.push_back(std::move(what));
  };
  PictureRef p = PromisePicture("needed", 2, 2, 1, [&] {
    note("picture");
    return Solid(2, 2, 9);
  });
  PictureRef late = PromisePicture("late", 1, 1, 1, [] { return Solid(1, 1, 1); });
  {
    WorkerPool pool(1);
    std::promise<void> gate;
    // Holds the only worker until the gate opens, so everything below is queued before any of it
    // can start. Without this the noted order would depend on timing.
    pool.Submit([opened = gate.get_future().share()] { opened.wait(); });
    pool.SubmitLater([&] { note("music"); });
    pool.Submit([&] { note("panel"); });
    // Queued after the panel, so the picture can come first only through Hurry.
    p->BakeOn(pool);
    p->Hurry();
    p->Hurry();  // once is enough: no second job
    gate.set_value();
    pool.Drain();
    // Asked for after Drain, so the pool may end before this is made; Hurry below is then called
    // on a picture whose pool no longer exists.
    late->BakeOn(pool);
  }
  late->Hurry();
  EXPECT_EQ(order, (std::vector<std::string>{"picture", "panel", "music"}));
  EXPECT_EQ(p->At(1, 1), 9u);
}

TEST(PromisedClip, HasItsShapeAtOnceAndTheMakingIsFittedToIt) {
  int makes = 0;
  AudioClipRef c = PromiseClip("beep", {22050, 2, 22050}, [&] {
    ++makes;
    AudioClip made;
    made.sampleRate = 22050;
    made.channels = 2;
    // 22000 of the 22050 promised frames, in two channels: samples 0 to 43999 are made and the
    // last 100 are padding. The checks at the end read both sides of that border.
    made.samples.assign(22000 * 2, 0.5f);  // a little short: padded with silence
    return made;
  });
  EXPECT_TRUE(c->Pending());
  EXPECT_EQ(c->name, "beep");
  EXPECT_FLOAT_EQ(c->seconds(), 1);
  EXPECT_EQ(c->channels, 2);
  c->EnsureSamples();
  c->EnsureSamples();
  EXPECT_EQ(makes, 1);
  EXPECT_FLOAT_EQ(c->seconds(), 1);
  ASSERT_EQ(c->samples.size(), 22050u * 2);
  EXPECT_EQ(c->samples[22000 * 2 - 1], 0.5f);
  EXPECT_EQ(c->samples[22000 * 2], 0.0f);
}

TEST(WorkerPool, DrainWaitsForEveryJobAndTheEndDropsWhatHasNotStarted) {
  std::atomic<int> ran{0};
  {
    WorkerPool pool(2);
    EXPECT_EQ(pool.threadCount(), 2);
    for (int i = 0; i < 50; ++i) pool.Submit([&] { ++ran; });
    pool.Drain();
    // Exact without further waiting, because Drain returns only when all the submitted jobs have
    // run.
    EXPECT_EQ(ran.load(), 50);
  }
  EXPECT_EQ(ran.load(), 50);
}

}  // namespace
}  // namespace engine
