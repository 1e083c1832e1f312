// The advertising SDK as the game's ad service sees it: set-up, requests, the four full-screen
// formats, banner views and the inspector. Our simulated network is the one implementation;
// a phone build would put a real network's SDK behind the same calls.
//
// Every callback and event runs on the SDK's delivery thread unless main-thread delivery is
// switched on; then it runs on the engine's main thread between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::ads {

// The seven screen anchors, with the codes the SDK gives them.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

enum class ScreenOrientation { Portrait, Landscape };

// A view size in density-independent pixels.
struct AdSize {
  static constexpr int kFullWidth = -1;  // as wide as the screen
  int width = 0;
  int height = 0;
  bool adaptive = false;

  static AdSize Banner() { return {320, 50, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  bool operator==(const AdSize&) const = default;
};

struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;  // in the order added
  void AddExtra(std::string key, std::string value);
  // The extra's value, or none when the request does not carry it.
  std::optional<std::string> Extra(const std::string& key) const;
};

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string ToString() const;
};

// Which source served an ad, and its request.
struct ResponseInfo {
  std::string responseId;
  std::string adapter;
  std::string unitId;
  std::string ToString() const;
};

// What an impression earned: micros of the currency.
struct AdValue {
  std::int64_t valueMicros = 0;
  std::string currencyCode;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct AdapterStatus {
  enum class State { NotReady = 0, Ready = 1 };
  State state = State::NotReady;
  std::string description;
  int latencyMillis = 0;
};
// Adapter name and status, in the SDK's own order.
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterStatus>>;

// The six events of a loaded full-screen ad; any may be left empty.
struct FullScreenAdEvents {
  std::function<void(const AdValue&)> paid;
  std::function<void()> impressionRecorded;
  std::function<void()> clicked;
  std::function<void()> contentOpened;
  std::function<void()> contentClosed;
  std::function<void(const AdError&)> failedToOpen;
};

// A loaded full-screen ad: shown at most once, then spent.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAdEvents events;

  // True for a loaded ad that has been neither shown nor destroyed.
  virtual bool CanShowAd() const = 0;
  // Releases the ad; it reports nothing afterwards, and an ad on screen stays there, silent,
  // until the player closes it.
  virtual void Destroy() = 0;
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

using RewardCallback = std::function<void(const Reward&)>;

class RewardedAd : public FullScreenAd {
 public:
  virtual void Show(RewardCallback onReward) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  virtual void Show(RewardCallback onReward) = 0;
};

// The seven events of a banner view; any may be left empty.
struct BannerViewEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void(const AdValue&)> paid;
  std::function<void()> impressionRecorded;
  std::function<void()> clicked;
  std::function<void()> contentOpened;
  std::function<void()> contentClosed;
};

// A view at a screen anchor. It comes onto the screen by itself when it receives an ad.
class BannerView {
 public:
  virtual ~BannerView() = default;
  BannerViewEvents events;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;  // back on the screen after a hide
  virtual void Hide() = 0;  // off the screen, kept
  virtual void Destroy() = 0;
  virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
};

// A load completion: the ad, or none; an error, or none.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // The SDK this engine's game talks to: the one installed, else our simulated network.
  static AdSdk& Of(Engine& engine);
  // Puts another SDK behind the game's calls (a device's, or a test's); it must outlive the
  // engine's use of it.
  static void Install(Engine& engine, AdSdk& sdk);

  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual void SetMainThreadDelivery(bool on) = 0;
  virtual void Initialize(std::function<void(const AdapterStatusMap&)> done) = 0;

  virtual void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                             const AdRequest& request, LoadCallback<AppOpenAd> done) = 0;
  virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> done) = 0;
  virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                              LoadCallback<RewardedAd> done) = 0;
  virtual void LoadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                          LoadCallback<RewardedInterstitialAd> done) = 0;

  // An empty view at the anchor; nothing shows until it has loaded.
  virtual std::shared_ptr<BannerView> MakeBannerView(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
  // The anchored adaptive size for the current orientation; `width` may be AdSize::kFullWidth.
  virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;

  // The diagnostic overlay; `closed` gets an error when it could not open, else none.
  virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) = 0;
};

}  // namespace engine::ads
