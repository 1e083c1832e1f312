#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Standard error, for both kinds: standard output belongs to what a program prints as its
// result (a dump, a benchmark's JSON), which log lines must never mix into.
void PrintLine(LogLevel level, std::string_view line) {
  std::FILE* out = stderr;
  if (level == LogLevel::Error) std::fputs("error: ", out);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

// The log is the one engine facility other threads may call (the SDK's worker logs too),
// so the sink is guarded.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = PrintLine;
  return sink;
}

void Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(SinkMutex());
  CurrentSink()(level, line);
}

}  // namespace

void Log::Info(std::string_view line) {
  Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : Sink(PrintLine);
  return old;
}

}  // namespace engine
