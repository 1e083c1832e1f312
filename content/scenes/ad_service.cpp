#include "content/scenes/ad_service.h"

#include "ads/ad_settings.h"
#include "ads/ads_manager.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace content {
namespace {

// Sits beside the service, so it starts only with the instance that is kept: the first one.
class InitializeSdkStandIn : public engine::Component {
 public:
  void Start() override {
    if (AdsManager* ads = AdsManager::instance.get()) ads->InitializeSDK();
  }
};

}  // namespace

void BuildAdService(engine::Engine& e) {
  engine::Object& o = e.CreateObject("AdsManager");
  AdSettings{}.ApplyTo(o.AddComponent<AdsManager>());
  o.AddComponent<InitializeSdkStandIn>();
}

}  // namespace content
