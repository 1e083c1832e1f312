// The core example runs its routine, its delayed call and its scene change in order.
#include "platform/examples/core_demo.h"

#include <gtest/gtest.h>

#include "platform/testing/log_capture.h"

namespace engine {
namespace {

TEST(CoreDemoTest, PrintsTheRoutineTheDelayedCallAndTheSceneChangeInOrder) {
  LogCapture log;
  {
    // The inner block destroys the engine before the log is compared, so a line logged during
    // teardown would count too.
    Engine e;
    RunCoreDemo(e, 4);
    EXPECT_EQ(e.activeSceneName(), "CoreDemoEnd");
  }
  // Start runs in the first frame, at 1/60 s, shown as 0.02, and the later times carry that
  // offset. The load completes in the delayed call's frame; Arrival starts one frame later, at
  // 3.53.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "[ 0.02 s] Countdown started in scene CoreDemo",
                             "[ 0.02 s] routine: 3",
                             "[ 1.02 s] routine: 2",
                             "[ 2.02 s] routine: 1",
                             "[ 3.02 s] routine: done",
                             "[ 3.52 s] delayed call NextScene: loading CoreDemoEnd",
                             "[ 3.52 s] Countdown destroyed with its scene",
                             "[ 3.52 s] Arrival awake in CoreDemoEnd",
                             "[ 3.53 s] Arrival started",
                         }));
}

}  // namespace
}  // namespace engine
