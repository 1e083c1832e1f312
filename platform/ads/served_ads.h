// What the simulated network serves, as its logic and its screen both see it: the state of a
// served full-screen ad, the ad handles, the views, and where a covering ad's close button sits.
// Only the network's own files include this.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/simulated_ad_network.h"

namespace engine::ads {
namespace detail {

// What the network knows of one ad it served; shared by the ad's handle and the screen.
struct ServedAdState {
  AdFormat format;
  std::string unitId;
  ResponseInfo response;
  bool shown = false;
  bool destroyed = false;
};

template <class Api>
class ServedAd : public Api, public std::enable_shared_from_this<ServedAd<Api>> {
 public:
  ServedAd(SimulatedAdNetwork& network, std::shared_ptr<ServedAdState> state)
      : network_(network), state_(std::move(state)) {}
  bool CanShowAd() const override { return !state_->shown && !state_->destroyed; }
  void Destroy() override { state_->destroyed = true; }
  std::optional<ResponseInfo> GetResponseInfo() const override { return state_->response; }

 protected:
  void Present(RewardCallback onReward) {
    network_.ShowFullScreen(this->shared_from_this(), state_, std::move(onReward));
  }

 private:
  SimulatedAdNetwork& network_;
  std::shared_ptr<ServedAdState> state_;
};

template <class Api>
class PlainAd final : public ServedAd<Api> {
 public:
  using ServedAd<Api>::ServedAd;
  void Show() override { this->Present(nullptr); }
};

template <class Api>
class PayingAd final : public ServedAd<Api> {
 public:
  using ServedAd<Api>::ServedAd;
  void Show(RewardCallback onReward) override { this->Present(std::move(onReward)); }
};

class ServedView final : public BannerView, public std::enable_shared_from_this<ServedView> {
 public:
  ServedView(SimulatedAdNetwork& network, std::string unitId, AdSize size, AdPosition position)
      : network(network), unitId(std::move(unitId)), size(size), position(position) {}

  void LoadAd(const AdRequest& request) override {
    if (!destroyed) network.LoadView(shared_from_this(), request);
  }
  void Show() override {
    if (destroyed) return;
    visible = true;
    network.ViewShown(shared_from_this());
  }
  void Hide() override { visible = false; }
  void Destroy() override {
    if (destroyed) return;
    destroyed = true;
    visible = false;
    network.NoteViewDestroyed(*this);
  }
  std::optional<ResponseInfo> GetResponseInfo() const override { return response; }

  SimulatedAdNetwork& network;
  const std::string unitId;
  const AdSize size;  // resolved: never the full-width marker
  const AdPosition position;
  bool visible = true;  // not hidden; it shows once it has an ad
  bool loaded = false;
  bool destroyed = false;
  bool impressionDue = false;  // loaded while hidden: the impression waits for a show
  int generation = 0;          // the latest load; older answers are dropped
  std::optional<ResponseInfo> response;
};

}  // namespace detail

// The full-screen ad on screen now.
struct SimulatedAdNetwork::Showing {
  std::shared_ptr<FullScreenAd> ad;
  std::shared_ptr<detail::ServedAdState> state;
  RewardCallback onReward;
  double since;
  bool paid = false;
};

inline bool IsTestUnit(const std::string& unitId) {
  return unitId.rfind(kTestUnitPrefix, 0) == 0;
}

inline constexpr float kCloseSize = 130;
// In the top right corner of a screen `height` pixels high (taller than 1920 on a long phone).
inline Vec2 CloseCentre(float height) {
  return {SimulatedAdNetwork::kScreenWidth - 105, height - 105};
}

}  // namespace engine::ads
