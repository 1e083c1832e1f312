// The main of every test binary: each test starts with class-level values as a fresh process
// has them, so a binary passes whole, shuffled or one test at a time.
#include <gtest/gtest.h>

#include "platform/class_state.h"

namespace {

class FreshClassState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::ClassState::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshClassState);
  return RUN_ALL_TESTS();
}
