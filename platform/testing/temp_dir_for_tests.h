// A scratch folder for one test, removed with everything in it when the test ends.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace engine {

class TempDirForTests {
 public:
  TempDirForTests() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shelfsort-prefs-XXXXXX");
    if (!mkdtemp(pattern.data())) throw std::filesystem::filesystem_error("mkdtemp", {});
    path_ = pattern;
    // Open to others, so a test may drop root to see what a read-only folder does.
    chmod(path_.c_str(), 0755);
  }
  ~TempDirForTests() {
    std::error_code ec;
    // A test may have locked folders down; open them again so they can go.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
      if (entry.is_directory(ec)) chmod(entry.path().c_str(), 0755);
    std::filesystem::remove_all(path_, ec);
  }
  TempDirForTests(const TempDirForTests&) = delete;
  TempDirForTests& operator=(const TempDirForTests&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
