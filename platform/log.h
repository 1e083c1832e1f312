// The log: info and error lines go to one sink, which tests replace to read the exact texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // The default sink prints every line to standard error, errors after "error: ".
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  // Returns the previous sink so a scope can put it back.
  static Sink SetSink(Sink sink);
};

}  // namespace engine
