/*
 * Keeps an ad request's extras as a list searched key by key, and turns errors and response
 * details into one-line text.
 */
#include "platform/ads/ad_sdk.h"

namespace engine::ads {

// Adding a key again replaces its value in place, so the order of first adding is kept.
void AdRequest::AddExtra(std::string key, std::string value) {
  for (auto& [k, v] : extras)
    if (k == key) {
      v = std::move(value);
      return;
    }
  extras.emplace_back(std::move(key), std::move(value));
}

std::optional<std::string> AdRequest::Extra(const std::string& key) const {
  for (const auto& [k, v] : extras)
    if (k == key) return v;
  return std::nullopt;
}

std::string AdError::ToString() const {
  return message + " (code " + std::to_string(code) + ")";
}

std::string ResponseInfo::ToString() const {
  return "{response " + responseId + ", adapter " + adapter + ", unit " + unitId + "}";
}

}  // namespace engine::ads
