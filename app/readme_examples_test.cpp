// Every `scripts/run` example of the README runs as written: headless, in a scratch folder with
// HOME and XDG_DATA_HOME of its own, in the order written (a recording, then its replay). A
// line that would open a window has its flags parsed only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_runner.h"
#include "app/options.h"
#include "app/test_content.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kRepository = fs::path(__FILE__).parent_path().parent_path();

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A placeholder (FILE, N, [--flag], KEY=VALUE,...) makes a line a form, not an example.
bool IsExample(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w.find_first_of("[]|") != std::string::npos || w.find("...") != std::string::npos)
      return false;
    bool upper = false, lower = false;
    for (char c : w) {
      upper = upper || (c >= 'A' && c <= 'Z');
      lower = lower || (c >= 'a' && c <= 'z');
    }
    if (upper && !lower) return false;
  }
  return true;
}

// The command lines of the README: whole lines of its code blocks, and code spans elsewhere.
std::vector<std::string> RunLines(const std::string& text) {
  std::vector<std::string> found;
  auto take = [&](std::string line) {
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    if (line == "scripts/run" || line.starts_with("scripts/run ")) found.push_back(line);
  };
  std::istringstream in(text);
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) {
      fenced = !fenced;
      continue;
    }
    if (fenced || line.starts_with("    ")) {
      take(line);
      continue;
    }
    for (std::size_t open = line.find('`'); open != std::string::npos;) {
      const std::size_t close = line.find('`', open + 1);
      if (close == std::string::npos) break;
      take(line.substr(open + 1, close - open - 1));
      open = line.find('`', close + 1);
    }
  }
  return found;
}

class ReadmeExamples : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = fs::path(::testing::TempDir()) / ("readme_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "home");
    fs::create_directories(scratch / "build");
    fs::create_directory_symlink(kRepository / "app", scratch / "app");
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::setenv(name, (scratch / "home").c_str(), 1);
    }
    before = fs::current_path();
    fs::current_path(scratch);
  }
  void TearDown() override {
    fs::current_path(before);
    for (const auto& [name, value] : saved)
      if (value)
        ::setenv(name, value->c_str(), 1);
      else
        ::unsetenv(name);
    fs::remove_all(scratch);
  }

  fs::path scratch, before;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(ReadmeExamples, EveryRunExampleRunsAsWritten) {
  std::ifstream file(kRepository / "README.md");
  ASSERT_TRUE(file) << kRepository / "README.md";
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  const std::vector<std::string> lines = RunLines(text);
  // The ones the README leans on are among them.
  for (const char* known : {"scripts/run --replay run.txt", "scripts/run",
                            "scripts/run --headless --level 30 --seed 3 --screenshot "
                            "build/screenshot.png --at 2"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), known), lines.end()) << known;

  OptionLimits limits;
  limits.levelCount = AuthoredContent().levelCount();
  for (const std::string& line : lines) {
    std::vector<std::string> words = Words(line);
    if (!IsExample(words)) continue;
    words.erase(words.begin());  // scripts/run
    const std::vector<std::string_view> args(words.begin(), words.end());
    const ParsedOptions parsed = ParseOptions(args, limits);
    ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.error;
    const Options& o = parsed.options;
    if (!o.RunsHeadless() && !o.coreDemo && !o.help) continue;  // it would open a window
    std::ostringstream out, err;
    EXPECT_EQ(Main(args, out, err, AuthoredContent()), 0) << line << "\n" << err.str();
  }
  // Nothing of it reached the player's own save.
  EXPECT_FALSE(fs::exists(scratch / "home" / "shelfsort" / "prefs.db"));
  EXPECT_FALSE(fs::exists(scratch / "home" / ".local" / "share" / "shelfsort" / "prefs.db"));
  EXPECT_TRUE(fs::exists(scratch / "build" / "screenshot.png"));
}

}  // namespace
}  // namespace app
