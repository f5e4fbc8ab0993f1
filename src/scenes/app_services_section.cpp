// Places the application-wide service components that the application handed over.
#include "scenes/app_services_section.h"

#include "services/analytics_manager.h"

namespace hm {

void BuildAppServices(Scene& scene, const GameServices& services) {
    if (services.analytics)
        scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>(*services.analytics);
}

} // namespace hm
