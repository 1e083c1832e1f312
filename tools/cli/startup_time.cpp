// Times the game's start: from spawning `shelfsort --first-frame ...` to the line it prints once
// its first frame is on screen, a few runs per case, headless and (with a display) in a window.
//
//   startup_time [--runs N] [--game PATH] [--data-dir DIR]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

// Spawns the game afresh for each run and watches its standard output through a pipe until the
// first-frame line appears, so a time covers process start, loading and drawing. The main function
// parses the options, builds the cases, adds the shared arguments to each and calls the timing
// function one run after another. A negative time means failure, which ends that case and makes
// the exit status 1. Runs don't overlap, because each child is waited for before the next is
// spawned.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
  const char* name;
  std::vector<std::string> args;
};

// Milliseconds from the spawn to the "first frame presented" line; negative if it never came.
double TimeOnce(const std::string& game, const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child: its standard output becomes the pipe's write end, and it drops
  // the read end, which belongs to the parent.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0x1 /*O_WRONLY*/, 0);
  std::vector<char*> argv{const_cast<char*>(game.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its own write end. While it stayed open, read would not report end of
  // file, and a game that quit without the line would hang the loop.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    std::cerr << "startup_time: cannot start " << game << ": " << std::strerror(spawned) << "\n";
    return -1;
  }
  // Output is gathered across reads because the phrase may be split between two of them.
  std::string seen;
  double ms = -1;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, std::size_t(n));
    if (seen.find("first frame presented") != std::string::npos) {
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
  }
  // Closed before the wait, so a game still printing gets a write error instead of blocking on a
  // full pipe while the parent waits for it.
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Needs at least one value. An even count takes the upper middle: of 4 sorted times, index 2,
  // the third.
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  std::string game = "build/release/app/shelfsort";
  std::string dataDir = "build/startup_time_data";
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      // atoi gives 0 for text that is no number, which becomes 1 run.
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (a == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      std::cerr << "usage: startup_time [--runs N] [--game PATH] [--data-dir DIR]\n";
      return 2;
    }
  }
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  std::vector<Case> cases{{"headless, launch scene", {"--headless"}},
                          {"headless, --level 1", {"--headless", "--level", "1"}},
                          {"headless, --level 12", {"--headless", "--level", "12"}},
                          {"headless, --level 30", {"--headless", "--level", "30"}}};
  if (display) {
    cases.push_back({"window, launch scene", {}});
    cases.push_back({"window, --level 12", {"--level", "12"}});
  }
  bool ok = true;
  for (Case& c : cases) {
    c.args.insert(c.args.end(), {"--first-frame", "--seed", "1", "--data-dir", dataDir});
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
      const double ms = TimeOnce(game, c.args);
      // One failed run ends the case, but the times gathered before it are still reported below.
      if (ms < 0) {
        std::cerr << "startup_time: " << c.name << ": no first frame\n";
        ok = false;
        break;
      }
      times.push_back(ms);
    }
    if (times.empty()) continue;
    std::printf("%-26s median %6.1f ms  (best %.1f, worst %.1f, %d runs)\n", c.name, Median(times),
                *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), int(times.size()));
  }
  if (!display) std::printf("no display: window cases skipped (try xvfb-run)\n");
  return ok ? 0 : 1;
}
