// The desktop opener gets the address as one argument, with no shell: quotes, semicolons and
// substitutions in it stay characters of the one argument.
#include "platform/sdl/open_address.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "platform/testing/temp_dir_for_tests.h"

namespace engine {
namespace {

TEST(OpenAddressTest, TheAddressIsOneArgumentThatNoShellReads) {
  TempDirForTests dir;
  // touch makes a file named by its one argument: a shell would have split this, or run `id`.
  const std::string name = "a b;touch c$(id)'\"`id`";
  const std::string target = (std::filesystem::path(dir.path()) / name).string();
  std::string error;
  const int pid = SpawnWithOneArgument("touch", target, error);
  ASSERT_GT(pid, 0) << error;
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    made.push_back(entry.path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>{name});
}

TEST(OpenAddressTest, AMissingProgramIsAnErrorNotACrash) {
  std::string error;
  EXPECT_EQ(SpawnWithOneArgument("no-such-opener-program", "https://example.com", error), -1);
  EXPECT_NE(error.find("no-such-opener-program"), std::string::npos);
}

}  // namespace
}  // namespace engine
