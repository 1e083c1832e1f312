/*
 * Installs a log sink that stores each line and restores the previous sink on destruction, so
 * nested captures must end in reverse order.
 */
#include "platform/testing/log_capture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Only whole lines match, so Contains("ab") is false when the log holds just "abc".
int LogCapture::Count(std::string_view text) const {
  return int(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}

}  // namespace engine
