/*
 * Holds one ad per full-screen format and one view each for the banner and the MREC, and moves
 * them through load, show and close. A full-screen load starts in Load and is answered in
 * OnLoaded, which stores the ad and attaches its handlers; when the ad closes, those handlers
 * start the next load. A show that finds no ready ad logs an error and loads one instead of
 * showing later. Views are shown again while their position stays the same and rebuilt when it
 * changes. Handlers that touch the service go through OnMain, which picks the thread and checks
 * that the service still lives.
 */
#include "ads/ads_manager.h"

#include <charconv>
#include <type_traits>

#include "ads/ad_settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "progress/player_pref_controller.h"

using engine::Log;
namespace sdk = engine::ads;

// Empty until the first Awake sets it. It refers to the component without owning it.
engine::Ref<AdsManager> AdsManager::instance;

// Entries that end in a space have a value appended to them; the others are whole lines. Handlers
// and Format tables keep references to these objects, so an instance must live as long as the ads
// that use it, as the constants below do.
struct FullScreenLines {
  const char* loading;
  const char* loadFailed;
  const char* loaded;
  const char* paid;  // followed by "{0} {1}."
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;
  const char* failedToOpen;
};

// There is no loading text here, because LoadBannerAd and LoadMrecAd write their own.
struct ViewLines {
  const char* loaded;
  const char* loadFailed;
  const char* paid;  // followed by "{0} {1}."
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;
};

namespace {

const FullScreenLines kAppOpenLines{"Loading the app open ad.",
                                    "app open ad failed to load an ad with error : ",
                                    "App open ad loaded with response : ",
                                    "App open ad paid ",
                                    "App open ad recorded an impression.",
                                    "App open ad was clicked.",
                                    "App open ad full screen content opened.",
                                    "App open ad full screen content closed.",
                                    "App open ad failed to open full screen content with error : "};

const FullScreenLines kInterstitialLines{
    "Loading the interstitial ad.",
    "interstitial ad failed to load an ad with error : ",
    "Interstitial ad loaded with response : ",
    "Interstitial ad paid ",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : "};

const FullScreenLines kRewardedLines{
    "Loading the rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Rewarded ad loaded with response : ",
    "Rewarded ad paid ",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : "};

const FullScreenLines kRewardedInterstitialLines{
    "Loading the rewarded interstitial ad.",
    "rewarded interstitial ad failed to load an ad with error : ",
    "Rewarded interstitial ad loaded with response : ",
    "Rewarded interstitial ad paid ",
    "Rewarded interstitial ad recorded an impression.",
    "Rewarded interstitial ad was clicked.",
    "Rewarded interstitial ad full screen content opened.",
    "Rewarded interstitial ad full screen content closed.",
    "Rewarded interstitial ad failed to open full screen content with error : "};

const ViewLines kBannerLines{"Banner view loaded an ad with response : ",
                             "Banner view failed to load an ad with error : ",
                             "Banner view paid ",
                             "Banner view recorded an impression.",
                             "Banner view was clicked.",
                             "Banner view full screen content opened.",
                             "Banner view full screen content closed."};

// The adaptive banner writes the standard banner's paid line.
const ViewLines kAdaptiveBannerLines{"Adaptive Banner view loaded an ad with response : ",
                                     "Adaptive Banner view failed to load an ad with error : ",
                                     "Banner view paid ",
                                     "Adaptive Banner view recorded an impression.",
                                     "Adaptive Banner view was clicked.",
                                     "Adaptive Banner view full screen content opened.",
                                     "Adaptive Banner view full screen content closed."};

const ViewLines kMrecLines{"Mrec view loaded an ad with response : ",
                           "Mrec view failed to load an ad with error : ",
                           "Mrec view paid ",
                           "Mrec view recorded an impression.",
                           "Mrec view was clicked.",
                           "Mrec view full screen content opened.",
                           "Mrec view full screen content closed."};

// The amount is written in micros, without conversion: 1500000 with currency USD gives "Banner
// view paid 1500000 USD." for the banner's prefix.
std::string PaidLine(const char* prefix, const sdk::AdValue& value) {
  return prefix + std::to_string(value.valueMicros) + " " + value.currencyCode + ".";
}

// A number in its default text form: 1 for 1.0, 0.5 for one half.
std::string NumberText(double value) {
  // The shortest form of a double that reads back unchanged needs at most 24 characters, so 32 are
  // enough. to_chars writes no terminator, so the string is built from the range up to `end`.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Without a response the text is empty, and the log line ends after its prefix.
std::string ResponseText(const std::optional<sdk::ResponseInfo>& response) {
  return response ? response->ToString() : "";
}

}  // namespace

// ---------------------------------------------------------------- small types

void AdsManager::RewardedCallBack::operator()() const {
  // An empty target_ can mean "never tied to a component" or "component gone", and bound_ tells
  // the two apart. The check must come before the call, because call_ holds a plain reference to
  // the component.
  if (bound_ && !target_) return;  // its component has gone
  if (call_) call_();
}

void AdsManager::EventList::Invoke() const {
  // The count is fixed before the first call. With two listeners, one added by the first lands at
  // index 2 and is not reached in this round.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (listeners_[i]) listeners_[i]();
}

// One show of a rewarded ad: pays its caller once, however often the network reports it.
struct AdsManager::RewardBinding {
  engine::Ref<AdsManager> service;
  RewardedCallBack rewardGranted;
  bool granted = false;

  // `granted` is set before anything is called, so a repeated report, even one arriving during
  // these calls, returns at the check. The listeners run before the caller's callback, and the log
  // line comes last, so whatever they write stands above it.
  void Pay(const sdk::Reward& reward) {
    AdsManager* s = service.get();
    if (!s || granted) return;
    granted = true;
    s->Events().onRewardedVideoAdRewarded.Invoke();
    rewardGranted();
    s->Info("Rewarded ad rewarded the user. Type: " + reward.type +
            ", amount: " + NumberText(reward.amount) + ".");
  }
};

// One full-screen format's table: where the service holds its ad, its log lines, its handlers,
// its loaded flag (if it has one), its units and how the SDK is asked for it.
template <class Ad>
struct AdsManager::Format {
  // The tables name fields through member pointers, so they hold no service of their own; Load and
  // OnLoaded apply them to `this`.
  std::shared_ptr<Ad> AdsManager::*handle;
  const FullScreenLines& lines;
  void (AdsManager::*registerHandlers)(std::shared_ptr<Ad>);
  // Stays null in the app open and rewarded tables, and OnLoaded then sets no flag.
  bool AdsManager::*flag = nullptr;
  std::string IDs::*production;
  const char* test;
  // A plain function pointer takes only lambdas without captures, so everything a request needs is
  // passed in as an argument.
  void (*request)(sdk::AdSdk& sdk, const std::string& unitId, const sdk::AdRequest& request,
                  sdk::LoadCallback<Ad> done);
};

// ---------------------------------------------------------------- set-up

void AdsManager::Awake() {
  if (instance) {
    // A copy carried by a later scene removes itself.
    engine().Destroy(object());
    // Leaving here keeps `instance` on the first service, with its loaded ads and its listeners.
    return;
  }
  instance = this;
  // Keeps the object through scene changes, so loaded ads and registered listeners carry over to
  // the next screen.
  engine().DontDestroyOnLoad(object());
}

// The line is logged before it is moved into the recent lines, since the move may leave it empty.
void AdsManager::Info(std::string line) {
  Log::Info(line);
  Remember(std::move(line));
}

void AdsManager::Error(std::string line) {
  Log::Error(line);
  // Only the remembered copy gets the prefix; the log has its own error call.
  Remember("error: " + line);
}

void AdsManager::Remember(std::string line) {
  recentLines_.push_back(std::move(line));
  if (recentLines_.size() > kRecentLines) recentLines_.pop_front();
  ++linesWritten_;
}

std::span<const engine::Operation<AdsManager>> AdsManager::Operations() {
  // Static, because the returned span only points at the table. Operations take no arguments, so
  // "ShowRewardedAd" is bound to the variant that supplies an empty callback.
  static constexpr engine::Operation<AdsManager> table[] = {
      {"InitializeSDK", &AdsManager::InitializeSDK},
      {"OpenAdsInspector", &AdsManager::OpenAdsInspector},
      {"ShowAppOpenAd", &AdsManager::ShowAppOpenAd},
      {"ShowInterstitialAd", &AdsManager::ShowInterstitialAd},
      {"ShowRewardedAd", &AdsManager::ShowRewardedAdForNothing},
      {"ShowRewardedInterstitialAd", &AdsManager::ShowRewardedInterstitialAd},
      {"ShowTopBanner", &AdsManager::ShowTopBanner},
      {"ShowBottomBanner", &AdsManager::ShowBottomBanner},
      {"ShowTopAdaptiveBanner", &AdsManager::ShowTopAdaptiveBanner},
      {"ShowBottomAdaptiveBanner", &AdsManager::ShowBottomAdaptiveBanner},
      {"HideBanner", &AdsManager::HideBanner},
      {"ShowMrec", &AdsManager::ShowMrec},
      {"HideMrec", &AdsManager::HideMrec},
  };
  return table;
}

// Needs an exact match with a name in the table: "ShowMrec" is found, while "LoadMrecAd" is not,
// though the service has a method of that name.
bool AdsManager::IsOperationName(std::string_view name) {
  for (const auto& operation : Operations())
    if (operation.name == name) return true;
  return false;
}

// The default callback holds no call, so paying it does nothing. The reward listeners still run.
void AdsManager::ShowRewardedAdForNothing() {
  ShowRewardedAd(RewardedCallBack());
}

sdk::AdSdk& AdsManager::Sdk() {
  return sdk::AdSdk::Of(engine());
}

template <class F>
auto AdsManager::OnMain(F handler) {
  // The engine is held by plain pointer because the thread must be checked before the service may
  // be looked up. It therefore has to outlive any callback the SDK still holds.
  return [engine = &engine(), self = engine::Ref<AdsManager>(this), handler](auto&&... args) {
    // Arguments are copied into the task, since a posted one runs after the SDK's call has
    // returned and references into that call may have ended.
    auto run = [self, handler, ... args = std::decay_t<decltype(args)>(args)]() {
      // The service is looked up when the task runs, not when the event arrives, so one destroyed
      // in between is skipped.
      if (AdsManager* s = self.get()) handler(*s, args...);
    };
    // On the main thread the handler runs at once, inside the SDK's call; from another thread it
    // waits in the engine's queue.
    if (engine->IsMainThread())
      run();
    else
      engine->Post(std::move(run));
  };
}

void AdsManager::InitializeSDK() {
  // Read before the loads at the end of this method, because GetAdRequest copies it into their
  // requests. "0" is used when nothing is stored.
  NPA = PlayerPrefController::Store().GetString("NPA", "0");
  sdk::RequestConfiguration configuration;
  configuration.testDeviceIds.push_back(AdSettings::kTestDeviceId);
  // The test device and the delivery switch are set before Initialize, so they already apply when
  // the first ads are requested.
  Sdk().SetRequestConfiguration(configuration);
  Sdk().SetMainThreadDelivery(raiseAdEventsOnMainThread);
  Sdk().Initialize(OnMain([](AdsManager& s, const sdk::AdapterStatusMap& statuses) {
    for (const auto& [name, status] : statuses) {
      if (status.state == sdk::AdapterStatus::State::NotReady)
        s.Info("Adapter: " + name + " not ready.");
      else if (status.state == sdk::AdapterStatus::State::Ready)
        s.Info("Adapter: " + name + " is initialized.");
    }
  }));
  // The first loads start here and not in the callback above, which only logs the state of the
  // adapters.
  OnMobileAdsInitialized();
}

// The rewarded interstitial is not loaded in advance: its first show finds none, logs the miss and
// starts the load.
void AdsManager::OnMobileAdsInitialized() {
  LoadAppOpenAd();
  LoadInterstitialAd();
  LoadRewardedAd();
}

// Built anew for each load, so a request carries the value NPA has at that moment.
sdk::AdRequest AdsManager::GetAdRequest() const {
  sdk::AdRequest request;
  request.AddExtra("npa", NPA);
  return request;
}

// With testAds on, the production identifier is ignored: the interstitial asks for
// "test-unit/interstitial" whatever ids.inter holds.
std::string AdsManager::UnitId(const std::string& production, const char* test) const {
  return testAds ? std::string(test) : production;
}

void AdsManager::OpenAdsInspector() {
  // The callback drops the inspector's result, so a failure to open leaves no line in the
  // service's log.
  Sdk().OpenAdInspector([](std::optional<sdk::AdError>) {});
}

// ---------------------------------------------------------------- full-screen loads

template <class Ad>
void AdsManager::Load(const Format<Ad>& format) {
  // The held ad is given up before the new one is requested, so the field stays null until an
  // answer arrives, and a show in that time counts as not ready. The loaded flag is not touched
  // here: the close and not-ready paths clear it before they call in.
  if (this->*format.handle) {
    (this->*format.handle)->Destroy();
    this->*format.handle = nullptr;
  }
  Info(format.lines.loading);
  const std::string unitId = UnitId(ids.*format.production, format.test);
  // The callback keeps `format` by reference and may run long after this method returns, so
  // callers must pass a table with static lifetime.
  auto done =
      OnMain([&format](AdsManager& s, std::shared_ptr<Ad> ad, std::optional<sdk::AdError> error) {
        s.OnLoaded(format, std::move(ad), error);
      });
  format.request(Sdk(), unitId, GetAdRequest(), std::move(done));
}

template <class Ad>
void AdsManager::OnLoaded(const Format<Ad>& format, std::shared_ptr<Ad> ad,
                          const std::optional<sdk::AdError>& error) {
  // An answer counts as loaded only with an ad and no error. Otherwise nothing is stored and no
  // retry starts; the next show that finds no ready ad loads again.
  if (!ad || error) {
    Error(std::string(format.lines.loadFailed) + (error ? error->ToString() : ""));
    return;
  }
  Info(format.lines.loaded + ResponseText(ad->GetResponseInfo()));
  if (format.flag) this->*format.flag = true;
  // An ad that an overlapping load's answer replaces is released, not leaked.
  std::shared_ptr<Ad>& held = this->*format.handle;
  // Two loads can be open at once. If the first answer stored ad A and the second brings ad B, A
  // is destroyed and B kept. The comparison protects an ad that is delivered again while already
  // held.
  if (held && held != ad) held->Destroy();
  // Copied rather than moved, because the handlers are attached through `ad` on the next line.
  held = ad;
  (this->*format.registerHandlers)(ad);
}

void AdsManager::LoadAppOpenAd() {
  // Static, because the load's callback refers to this table after the method has returned. The
  // other three loads build theirs in the same way.
  static const Format<sdk::AppOpenAd> format{
      .handle = &AdsManager::appOpenAd,
      .lines = kAppOpenLines,
      .registerHandlers = &AdsManager::RegisterAppOpenEventHandlers,
      .production = &IDs::appOpen,
      .test = IDs::test_AppOpen,
      .request = [](sdk::AdSdk& sdk, const std::string& unitId, const sdk::AdRequest& request,
                    sdk::LoadCallback<sdk::AppOpenAd> done) {
        // This format's request also takes an orientation, a difference the `request` function
        // hides from Load.
        sdk.LoadAppOpenAd(unitId, sdk::ScreenOrientation::Portrait, request, std::move(done));
      }};
  Load(format);
}

// This table names a flag, so a successful answer makes IsInterstitialAdLoaded true.
void AdsManager::LoadInterstitialAd() {
  static const Format<sdk::InterstitialAd> format{
      .handle = &AdsManager::interstitialAd,
      .lines = kInterstitialLines,
      .registerHandlers = &AdsManager::RegisterInterstitialEventHandlers,
      .flag = &AdsManager::isInterstitialAdLoaded_,
      .production = &IDs::inter,
      .test = IDs::test_Inter,
      .request = [](sdk::AdSdk& sdk, const std::string& unitId, const sdk::AdRequest& request,
                    sdk::LoadCallback<sdk::InterstitialAd> done) {
        sdk.LoadInterstitialAd(unitId, request, std::move(done));
      }};
  Load(format);
}

// Has no flag, so whether a rewarded ad can be shown is decided from the held ad itself in
// ShowRewardedAd.
void AdsManager::LoadRewardedAd() {
  static const Format<sdk::RewardedAd> format{
      .handle = &AdsManager::rewardedAd,
      .lines = kRewardedLines,
      .registerHandlers = &AdsManager::RegisterRewardedAdEventHandlers,
      .production = &IDs::rewarded,
      .test = IDs::test_Rewarded,
      .request = [](sdk::AdSdk& sdk, const std::string& unitId, const sdk::AdRequest& request,
                    sdk::LoadCallback<sdk::RewardedAd> done) {
        sdk.LoadRewardedAd(unitId, request, std::move(done));
      }};
  Load(format);
}

// Reached from a show that finds no ad and from the close of the previous one.
void AdsManager::LoadRewardedInterstitialAd() {
  static const Format<sdk::RewardedInterstitialAd> format{
      .handle = &AdsManager::rewardedInterstitialAd,
      .lines = kRewardedInterstitialLines,
      .registerHandlers = &AdsManager::RegisterRewardedInterstitialEventHandlers,
      .flag = &AdsManager::isRewardedInterstitialAdLoaded_,
      .production = &IDs::rewardedInter,
      .test = IDs::test_RewardedInter,
      .request = [](sdk::AdSdk& sdk, const std::string& unitId, const sdk::AdRequest& request,
                    sdk::LoadCallback<sdk::RewardedInterstitialAd> done) {
        sdk.LoadRewardedInterstitialAd(unitId, request, std::move(done));
      }};
  Load(format);
}

// ---------------------------------------------------------------- full-screen events

void AdsManager::RegisterFullScreenHandlers(sdk::FullScreenAd& ad, const FullScreenLines& lines,
                                            void (AdsManager::*afterClose)(),
                                            void (AdsManager::*afterFailedToOpen)()) {
  // The handlers capture `lines` by reference, so it must outlive the ad. The two member pointers
  // are called without a null check, so callers must pass a real method for both.
  ad.events.paid = OnMain(
      [&lines](AdsManager& s, const sdk::AdValue& value) { s.Info(PaidLine(lines.paid, value)); });
  ad.events.impressionRecorded = OnMain([&lines](AdsManager& s) { s.Info(lines.impression); });
  ad.events.clicked = OnMain([&lines](AdsManager& s) { s.Info(lines.clicked); });
  ad.events.contentOpened = OnMain([&lines](AdsManager& s) { s.Info(lines.opened); });
  ad.events.contentClosed = OnMain([&lines, afterClose](AdsManager& s) {
    // The closing line is written first, so it stands above the "Loading" line that afterClose
    // produces.
    s.Info(lines.closed);
    (s.*afterClose)();
  });
  // A failed opening runs a different step from a close: none of the four formats reloads here,
  // and the next show decides whether the held ad can still be used.
  ad.events.failedToOpen =
      OnMain([&lines, afterFailedToOpen](AdsManager& s, const sdk::AdError& error) {
        s.Error(lines.failedToOpen + error.ToString());
        (s.*afterFailedToOpen)();
      });
}

void AdsManager::RegisterAppOpenEventHandlers(std::shared_ptr<sdk::AppOpenAd> ad) {
  // The app open ad has no flag to clear, so its close goes straight to the load, and Nothing
  // fills the step that must not be null.
  RegisterFullScreenHandlers(*ad, kAppOpenLines, &AdsManager::LoadAppOpenAd, &AdsManager::Nothing);
}

// The interstitial needs steps of its own because its flag has to be cleared along with the
// reload.
void AdsManager::RegisterInterstitialEventHandlers(std::shared_ptr<sdk::InterstitialAd> ad) {
  RegisterFullScreenHandlers(*ad, kInterstitialLines, &AdsManager::AfterInterstitialClosed,
                             &AdsManager::AfterInterstitialFailedToOpen);
}

void AdsManager::RegisterRewardedAdEventHandlers(std::shared_ptr<sdk::RewardedAd> ad) {
  RegisterFullScreenHandlers(*ad, kRewardedLines, &AdsManager::LoadRewardedAd,
                             &AdsManager::Nothing);
}

void AdsManager::RegisterRewardedInterstitialEventHandlers(
    std::shared_ptr<sdk::RewardedInterstitialAd> ad) {
  RegisterFullScreenHandlers(*ad, kRewardedInterstitialLines,
                             &AdsManager::AfterRewardedInterstitialClosed,
                             &AdsManager::AfterRewardedInterstitialFailedToOpen);
}

// The flag is cleared before the load, so it reads false until the new ad arrives. In the opposite
// order, an answer that came during the load call would have its true overwritten.
void AdsManager::AfterInterstitialClosed() {
  IsInterstitialAdLoaded(false);
  LoadInterstitialAd();
}

// Only the flag changes; the ad stays in its field until a later load or show deals with it.
void AdsManager::AfterInterstitialFailedToOpen() {
  IsInterstitialAdLoaded(false);
}

// Clears the flag before the load for the same reason as AfterInterstitialClosed.
void AdsManager::AfterRewardedInterstitialClosed() {
  IsRewardedInterstitialAdLoaded(false);
  LoadRewardedInterstitialAd();
}

void AdsManager::AfterRewardedInterstitialFailedToOpen() {
  IsRewardedInterstitialAdLoaded(false);
}

// ---------------------------------------------------------------- full-screen shows

void AdsManager::ShowAppOpenAd() {
  // A held ad is not enough: one that is on screen stays in the field until it closes, so
  // CanShowAd is asked as well.
  if (appOpenAd && appOpenAd->CanShowAd()) {
    Info("Showing app open ad.");
    appOpenAd->Show();
    return;
  }
  Error("App open ad is not ready yet.");
  LoadAppOpenAd();
}

// When no ad is ready, the call ends with a load whose answer does not show the ad; the caller has
// to ask again. The flag is cleared before that load so that a successful answer can set it.
void AdsManager::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    Info("Showing interstitial ad.");
    interstitialAd->Show();
    return;
  }
  Error("Interstitial ad is not ready yet.");
  IsInterstitialAdLoaded(false);
  LoadInterstitialAd();
}

void AdsManager::ShowRewardedAd(RewardedCallBack rewardGranted) {
  if (rewardedAd && rewardedAd->CanShowAd()) {
    // The SDK's handler may be copied, and the posted task copies it again. Sharing one binding
    // lets all copies see the same `granted`, so the caller is paid once.
    auto binding = std::make_shared<RewardBinding>(RewardBinding{this, std::move(rewardGranted)});
    rewardedAd->Show(
        OnMain([binding](AdsManager&, const sdk::Reward& reward) { binding->Pay(reward); }));
    return;
  }
  // From here on rewardGranted is dropped uncalled: the load below is for a later request and does
  // not remember this one.
  Error("Rewarded ad is not ready yet.");
  LoadRewardedAd();
}

void AdsManager::ShowRewardedInterstitialAd() {
  if (rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) {
    // There is no caller to pay, so no binding is made and the reward goes straight to the
    // listeners.
    rewardedInterstitialAd->Show(OnMain(
        [](AdsManager& s, const sdk::Reward& reward) { s.OnRewardedInterstitialReward(reward); }));
    return;
  }
  Error("Rewarded Interstitial ad is not ready yet.");
  IsRewardedInterstitialAdLoaded(false);
  LoadRewardedInterstitialAd();
}

// Listeners run before the log line, the same order that RewardBinding::Pay keeps.
void AdsManager::OnRewardedInterstitialReward(const sdk::Reward& reward) {
  Events().onRewardedInterAdRewarded.Invoke();
  Info("Rewarded interstitial ad rewarded the user. Type: " + reward.type +
       ", amount: " + NumberText(reward.amount) + ".");
}

// ---------------------------------------------------------------- banner and MREC

void AdsManager::ShowTopBanner() {
  ShowBanner(AdPosition::Top);
}

void AdsManager::ShowBottomBanner() {
  ShowBanner(AdPosition::Bottom);
}

void AdsManager::ShowTopAdaptiveBanner() {
  ShowAdaptiveBanner(AdPosition::Top);
}

void AdsManager::ShowBottomAdaptiveBanner() {
  ShowAdaptiveBanner(AdPosition::Bottom);
}

void AdsManager::HideBanner() {
  // The view is hidden but kept, so a later show at the same position needs no new load.
  if (bannerView) bannerView->Hide();
}

void AdsManager::ShowMrec() {
  ShowMrecAd(AdPosition::BottomLeft);
}

void AdsManager::HideMrec() {
  if (mrecView) mrecView->Hide();
}

// Steps 1 and 2, which the standard and the adaptive banner share: true when the view already
// at that position was shown again, else the old view is gone and the new one is to be made.
bool AdsManager::ShowBannerAlreadyAt(AdPosition adPosition) {
  if (bannerView) {
    // Only the position is compared, not the kind of banner: with a standard banner held at Top,
    // ShowTopAdaptiveBanner shows that view again.
    if (adPosition == bannerAdPosition) {
      bannerView->Show();
      return true;
    }
    // With a view at Top and Bottom requested, the field becomes Bottom, the old view is hidden
    // and destroyed, and false is returned. The position must be stored by then, because the
    // caller builds the new view from bannerAdPosition.
    bannerAdPosition = adPosition;
    bannerView->Hide();
  } else {
    bannerAdPosition = adPosition;
  }
  // Called even when there is no view, since it also clears the loaded flag.
  DestroyBanner();
  return false;
}

void AdsManager::ShowBanner(AdPosition adPosition) {
  if (!ShowBannerAlreadyAt(adPosition)) LoadBannerAd();
}

void AdsManager::ShowAdaptiveBanner(AdPosition adPosition) {
  if (!ShowBannerAlreadyAt(adPosition)) RequestAdaptiveBanner();
}

// Uses bannerAdPosition as it stands, so the position has to be set before this call. The flag
// stays false until the new view's loaded event.
void AdsManager::CreateBannerView() {
  Info("Creating banner view");
  if (bannerView) DestroyBanner();
  IsBannerAdLoaded(false);
  bannerView = Sdk().MakeBannerView(UnitId(ids.banner, IDs::test_Banner), sdk::AdSize::Banner(),
                                    bannerAdPosition);
}

void AdsManager::DestroyBanner() {
  if (bannerView) {
    Info("Destroying banner ad.");
    bannerView->Destroy();
    bannerView = nullptr;
  }
  // Outside the check, so the flag ends up false whether or not a view was held.
  IsBannerAdLoaded(false);
}

// A view that is already held is used for the new request; one is created only when the field is
// empty.
void AdsManager::LoadBannerAd() {
  if (!bannerView) CreateBannerView();
  Info("Loading banner ad.");
  bannerView->LoadAd(GetAdRequest());
  RegisterBannerAdEventHandlers(*bannerView);
}

void AdsManager::RequestAdaptiveBanner() {
  if (bannerView) bannerView->Destroy();
  // An adaptive banner's height follows from its width, so the size is asked of the SDK for each
  // new view, while the standard banner has a fixed one.
  const sdk::AdSize size = Sdk().AnchoredAdaptiveBannerSize(sdk::AdSize::kFullWidth);
  bannerView = Sdk().MakeBannerView(UnitId(ids.banner, IDs::test_Banner), size, bannerAdPosition);
  bannerView->LoadAd(sdk::AdRequest{});  // no extras: the adaptive banner sends no "npa"
  RegisterAdaptiveBannerAdEventHandlers(*bannerView);
}

void AdsManager::ShowMrecAd(AdPosition adPosition) {
  // Showing the MREC again where it already is leaves the banner alone; only the path that builds
  // a new one hides it.
  if (mrecView && adPosition == mrecAdPosition) {
    mrecView->Show();
    return;
  }
  mrecAdPosition = adPosition;
  // The banner is hidden and not destroyed, so asking for it at its old position brings it back
  // without a load.
  if (bannerView) bannerView->Hide();
  DestroyMrec();
  LoadMrecAd();
}

// Reads mrecAdPosition, which ShowMrecAd stores before it comes here through LoadMrecAd.
void AdsManager::CreateMrecView() {
  Info("Creating Mrec view");
  if (mrecView) DestroyMrec();
  IsMrecAdLoaded(false);
  mrecView = Sdk().MakeBannerView(UnitId(ids.mrec, IDs::test_Mrec), sdk::AdSize::MediumRectangle(),
                                  mrecAdPosition);
}

void AdsManager::DestroyMrec() {
  if (mrecView) {
    Info("Destroying banner ad.");  // the banner's line, as the MREC has always written
    mrecView->Destroy();
    mrecView = nullptr;
  }
  IsMrecAdLoaded(false);
}

// ShowMrecAd destroys the old view first, so on that path a new view is created here for the new
// position.
void AdsManager::LoadMrecAd() {
  if (!mrecView) CreateMrecView();
  Info("Loading Mrec ad.");
  mrecView->LoadAd(GetAdRequest());
  RegisterMrecAdEventHandlers();
}

void AdsManager::RegisterBannerAdEventHandlers(sdk::BannerView& ad) {
  RegisterViewHandlers(ad, kBannerLines, &AdsManager::bannerView, &AdsManager::isBannerAdLoaded_);
}

// Both kinds of banner live in bannerView and share its flag; only the log lines differ.
void AdsManager::RegisterAdaptiveBannerAdEventHandlers(sdk::BannerView& ad) {
  RegisterViewHandlers(ad, kAdaptiveBannerLines, &AdsManager::bannerView,
                       &AdsManager::isBannerAdLoaded_);
}

// Dereferences mrecView, so a view must be held. LoadMrecAd makes sure of that before it calls.
void AdsManager::RegisterMrecAdEventHandlers() {
  RegisterViewHandlers(*mrecView, kMrecLines, &AdsManager::mrecView, &AdsManager::isMrecAdLoaded_);
}

void AdsManager::RegisterViewHandlers(sdk::BannerView& view, const ViewLines& lines,
                                      std::shared_ptr<sdk::BannerView> AdsManager::*held,
                                      bool AdsManager::*flag) {
  // The loaded line names the response of whatever view the field holds when it runs.
  view.events.loaded = OnMain([&lines, held, flag](AdsManager& s) {
    // The view is read from the field when the event runs. If it has been dropped since, the line
    // is written without a response.
    const auto& now = s.*held;
    s.Info(lines.loaded + (now ? ResponseText(now->GetResponseInfo()) : std::string()));
    s.*flag = true;
  });
  view.events.loadFailed = OnMain([&lines, flag](AdsManager& s, const sdk::AdError& error) {
    s.Error(lines.loadFailed + error.ToString());
    s.*flag = false;
  });
  view.events.paid = OnMain(
      [&lines](AdsManager& s, const sdk::AdValue& value) { s.Info(PaidLine(lines.paid, value)); });
  view.events.impressionRecorded = OnMain([&lines](AdsManager& s) { s.Info(lines.impression); });
  view.events.clicked = OnMain([&lines](AdsManager& s) { s.Info(lines.clicked); });
  view.events.contentOpened = OnMain([&lines](AdsManager& s) { s.Info(lines.opened); });
  // Closing only writes a line: a view stays in place after its content closes, so unlike a
  // full-screen ad it needs no reload here.
  view.events.contentClosed = OnMain([&lines](AdsManager& s) { s.Info(lines.closed); });
}
