// The ad test screen. Its buttons sit in the band between the top banner and the MREC, so
// every advert it shows leaves them free to press; the log sits above them.
#include "content/scenes/ad_lab_scene.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "ads/ads_calling.h"
#include "ads/ads_manager.h"
#include "content/art/interface_art.h"
#include "content/scenes/ad_service.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/operations.h"
#include "platform/present/camera.h"
#include "platform/present/image.h"
#include "platform/present/scene_kit.h"
#include "platform/present/text.h"

namespace content {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;
using engine::Vec2;

const Color kWhite{1, 1, 1, 1};
const Color kDim{0.80f, 0.86f, 0.95f, 1};
const Color kPanel{0.05f, 0.07f, 0.16f, 0.70f};

// The settings line and the log lines, written again every frame from the network and the
// service; and the inspector, which AdsCalling does not offer.
// A log line cut to one row of the box.
std::string Fitted(const std::string& line) {
  // The limit counts bytes and includes the dots: a line of 70 keeps its first 63 and gains three
  // dots, 66 in all.
  constexpr std::size_t kLongest = 66;
  return line.size() <= kLongest ? line : line.substr(0, kLongest - 3) + "...";
}

// BuildAdLabScene fills in the text pointers. Update writes through `settings` and `service`
// without a check, so both must be set before the first frame; `log` may be empty.
class AdLabPanel : public engine::WithOperations<AdLabPanel> {
 public:
  // The name here must match the string given to the inspector's LabButton. The table is static,
  // so the returned span stays valid after the call.
  static std::span<const engine::Operation<AdLabPanel>> Operations() {
    static constexpr engine::Operation<AdLabPanel> table[] = {
        {"OpenInspector", &AdLabPanel::OpenInspector}};
    return table;
  }

  engine::Text* settings = nullptr;
  engine::Text* service = nullptr;
  std::vector<engine::Text*> log;  // oldest first

  // Without a service in the scene the press does nothing.
  void OpenInspector() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->OpenAdsInspector();
  }

  void Update() override {
    const engine::ads::NetworkSettings& s =
        engine().Get<engine::ads::SimulatedAdNetwork>().settings();
    // snprintf cuts the text at the buffer's size, so odd settings can shorten the line but not
    // overrun it.
    char line[200];
    std::snprintf(line, sizeof line,
                  "network: fill %g, latency %g-%g s, watch %g s, fail-open %g, reports %d",
                  s.fillRate, double(s.minLatency), double(s.maxLatency), double(s.watchSeconds),
                  s.openFailRate, s.rewardReports);
    settings->text = line;
    const AdsManager* ads = AdsManager::instance.get();
    service->text = ads ? std::string("service: test ads ") + (ads->testAds ? "on" : "off") +
                              ", npa \"" + ads->NPA + "\""
                        : "service: none in this scene";
    // Limited by both the lines there are and the rows built; 0 without a service, which blanks
    // every row below and keeps `ads` from being read there.
    const std::size_t shown = ads ? std::min(ads->recentLines().size(), log.size()) : 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
      const std::size_t back = log.size() - 1 - i;  // 0 for the newest, in the last row
      log[i]->text = back < shown ? Fitted(ads->recentLines()[ads->recentLines().size() - 1 - back])
                                  : std::string();
    }
  }
};

// `operation` names what the press calls on `target`, so `target` has to be a component that
// offers it. The caption is a child of the button, kept smaller than the picture and 4 pixels
// above its centre.
Object& LabButton(Engine& e, Object& canvas, const char* name, const char* caption, Vec2 at,
                  art::ButtonColor color, engine::Component& target, const char* operation) {
  constexpr Vec2 kSize{320, 104};
  Object& o = engine::UiElement(e, canvas, name, at, kSize);
  engine::AddImage(o, art::Button(color, int(kSize.x), int(kSize.y), 1));
  engine::AddText(engine::UiElement(e, o, "Caption", {0, 4}, {kSize.x - 24, kSize.y - 30}),
                  caption, 36, kWhite);
  engine::AddButton(o, target, operation);
  return o;
}

}  // namespace

void BuildAdLabScene(Engine& e) {
  BuildAdService(e);
  Object& camera = e.CreateObject("Main Camera");
  camera.SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().background = {0.12f, 0.16f, 0.30f, 1};

  const float w = float(e.app().screenWidth), h = float(e.app().screenHeight);
  Object& canvas = engine::CanvasRoot(e);
  Object& lab = e.CreateObject("AdLab");
  // Two targets for the buttons: `calling` for the advert operations, `panel` for the inspector.
  // The panel also keeps the addresses of the texts made below, so those must live as long as it
  // updates.
  auto& calling = lab.AddComponent<AdsCalling>();
  auto& panel = lab.AddComponent<AdLabPanel>();

  // Below the top banner's 150 pixels.
  engine::AddText(engine::UiElement(e, canvas, "Title", {w / 2, h - 230}, {1000, 90}),
                  "Ad test screen", 72, kWhite);
  panel.settings = &engine::AddText(
      engine::UiElement(e, canvas, "Settings", {w / 2, h - 310}, {1040, 50}), "", 30, kDim);
  panel.service = &engine::AddText(
      engine::UiElement(e, canvas, "Service", {w / 2, h - 360}, {1040, 50}), "", 30, kDim);

  // The log, newest at the bottom, in the band above the buttons.
  constexpr float kLineHeight = 40;
  // The top buttons are centred at 1060 and 104 high, so they end at 1112, 28 pixels under the
  // log's lower edge.
  const float logTop = h - 410, logBottom = 1140;
  Object& box = engine::UiElement(e, canvas, "Log", {w / 2, (logTop + logBottom) / 2},
                                  {1040, logTop - logBottom});
  engine::AddImage(box, nullptr, kPanel);
  // One row's height is left free as margin. On a screen 1920 high the box is 370, which holds 9
  // rows, so 8 are made; a box too low for two rows gets none, and the loop below is skipped.
  const int rows = std::min(kAdLabLogLines, int((logTop - logBottom) / kLineHeight) - 1);
  for (int i = 0; i < rows; ++i) {
    // Row 0 is the highest. With 8 rows it is centred at 1140 + 40 * 7.75 = 1450 and the last at
    // 1140 + 40 * 0.75 = 1170, inside the box at both ends.
    const float y = logBottom + kLineHeight * (float(rows - i) - 0.25f);
    panel.log.push_back(&engine::AddText(
        engine::UiElement(e, canvas, "LogLine " + std::to_string(i), {w / 2, y}, {1000, 36}), "",
        24, kWhite, engine::TextAlign::Left));
  }

  // Three columns in the band above the MREC (750 pixels from the bottom edge).
  using art::ButtonColor;
  // Columns are 340 apart for buttons 320 wide, leaving gaps of 20. Rows are 120 apart for a
  // height of 104, leaving 16.
  const float left = w / 2 - 340, mid = w / 2, right = w / 2 + 340;
  // The last string is the operation's name as AdsCalling spells it, not as the caption reads; the
  // same goes for the five buttons after it.
  LabButton(e, canvas, "ShowMrecButton", "Show MREC", {left, 1060}, ButtonColor::Blue, calling,
            "ShowMrac");
  LabButton(e, canvas, "HideMrecButton", "Hide MREC", {mid, 1060}, ButtonColor::Gray, calling,
            "HideMrac");
  LabButton(e, canvas, "InterstitialButton", "Interstitial", {right, 1060}, ButtonColor::Orange,
            calling, "showInter");
  LabButton(e, canvas, "ShowBannerButton", "Show banner", {left, 940}, ButtonColor::Blue, calling,
            "ShowBannerBtn");
  LabButton(e, canvas, "HideBannerButton", "Hide banner", {mid, 940}, ButtonColor::Gray, calling,
            "HideBannerBtn");
  LabButton(e, canvas, "RewardedButton", "Rewarded", {right, 940}, ButtonColor::Green, calling,
            "GetReward");
  engine::AddText(engine::UiElement(e, canvas, "Hint", {w / 2, 400}, {900, 60}),
                  "the MREC and the banners show over this part", 30, kDim);
  // The lowest row: its bottom edge is at 820 - 52 = 768, still clear of the MREC's 750.
  LabButton(e, canvas, "InspectorButton", "Ad inspector", {mid, 820}, ButtonColor::Purple, panel,
            "OpenInspector");
}

}  // namespace content
