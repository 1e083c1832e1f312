// A writer for the crash test: stores an ever-growing counter and prints each value once the
// store has committed it, until someone kills the process.
#include <cstdio>
#include <string>

#include "platform/prefs/sqlite_pref_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_crash_child DATABASE\n");
    return 2;
  }
  engine::SqlitePrefStore store(argv[1]);
  if (!store.isOpen()) return 1;
  // Each run goes on from where the last one was killed, so values only ever grow.
  for (int value = store.GetInt("counter") + 1;; ++value) {
    // The string rides along so that a commit spans more than one page now and then.
    if (!store.SetString("note",
                         "written " + std::to_string(value) + std::string(value % 700, 'x')))
      return 1;
    if (!store.SetInt("counter", value)) return 1;
    std::printf("%d\n", value);
    std::fflush(stdout);
  }
}
