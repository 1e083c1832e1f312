/*
 * Reads simulated-network settings from comma-separated KEY=VALUE text. Apply cuts the text into
 * pairs and hands each to ApplyPair, which checks the range and sets the field. An empty string
 * means success; otherwise the first error's text comes back.
 */
#include "platform/ads/network_settings.h"

#include <charconv>
#include <cmath>
#include <string>

namespace engine::ads {
namespace {

// Accepts only text that is a number to its last character: "0.5x" stops early at the x and is
// refused, as are "inf" and "nan".
bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// One "KEY=VALUE" pair into `s`; the error text names the pair.
std::string ApplyPair(std::string_view pair, NetworkSettings& s) {
  const std::size_t eq = pair.find('=');
  if (eq == std::string_view::npos) return Quoted(pair) + " is not KEY=VALUE";
  const std::string_view key = pair.substr(0, eq);
  const std::string_view value = pair.substr(eq + 1);
  double a = 0, b = 0;
  auto share = [&](double& field) -> std::string {
    if (!ParseNumber(value, a) || a < 0 || a > 1)
      return Quoted(key) + " must be a number from 0 to 1, not " + Quoted(value);
    field = a;
    return "";
  };
  if (key == "fill") return share(s.fillRate);
  if (key == "fail-open") return share(s.openFailRate);
  if (key == "latency") {
    const std::size_t dash = value.find('-');
    // A single number sets both ends, so "2" gives 2 to 2 and "1-3" gives 1 to 3. A leading minus
    // counts as the dash and leaves an empty minimum, which fails to parse.
    const bool ok = dash == std::string_view::npos ? ParseNumber(value, a) && (b = a, true)
                                                   : ParseNumber(value.substr(0, dash), a) &&
                                                         ParseNumber(value.substr(dash + 1), b);
    if (!ok || a < 0 || b < a || b > 600)
      return "\"latency\" must be SECONDS or MIN-MAX, 0 to 600 s, not " + Quoted(value);
    s.minLatency = float(a);
    s.maxLatency = float(b);
    return "";
  }
  if (key == "watch") {
    if (!ParseNumber(value, a) || a < 0 || a > 600)
      return "\"watch\" must be seconds from 0 to 600, not " + Quoted(value);
    s.watchSeconds = float(a);
    return "";
  }
  if (key == "reward-reports") {
    if (!ParseNumber(value, a) || a < 1 || a > 10 || a != std::floor(a))
      return "\"reward-reports\" must be a whole number from 1 to 10, not " + Quoted(value);
    s.rewardReports = int(a);
    return "";
  }
  return "unknown key " + Quoted(key) + " (known: fill, latency, watch, fail-open, reward-reports)";
}

}  // namespace

std::string NetworkSettings::Apply(std::string_view keyValues) {
  // Pairs go into a copy that is stored only after the last one passes, so an error leaves the
  // current settings untouched.
  NetworkSettings changed = *this;
  std::size_t start = 0;
  // The <= lets a trailing comma count as an empty setting: "fill=0.5," has size 9 and start
  // reaches 9, giving an empty pair. Empty input is refused the same way.
  while (start <= keyValues.size()) {
    std::size_t comma = keyValues.find(',', start);
    if (comma == std::string_view::npos) comma = keyValues.size();
    const std::string_view pair = keyValues.substr(start, comma - start);
    if (pair.empty()) return "empty setting in " + Quoted(keyValues);
    if (std::string error = ApplyPair(pair, changed); !error.empty()) return error;
    start = comma + 1;
  }
  *this = changed;
  return "";
}

}  // namespace engine::ads
