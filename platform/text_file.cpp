// Whole-file reads with a reason for every failure.
#include "platform/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

TextFile ReadTextFile(const std::string& path) {
  TextFile file;
  std::error_code ec;
  // Opening a folder succeeds on some systems, and reading it then gives nothing at all.
  if (std::filesystem::is_directory(path, ec)) {
    file.error = "it is a folder";
    return file;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.error = errno ? std::strerror(errno) : "it cannot be opened";
    return file;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    file.error = "reading it failed";
    return file;
  }
  file.text = std::move(text).str();
  return file;
}

}  // namespace engine
