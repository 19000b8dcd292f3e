/*
 * Creates the simulated review, consent and URL services from one set of options and connects them
 * to the managers on the main object. Attach stores the services in the holder first, then adds
 * the managers, and last registers the URL opener and the consent service outside the object.
 * OnDestroy withdraws those two registrations.
 */
#include "platform/review/ReviewStandIns.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "gameplay/ports/Port.h"
#include "platform/review/HttpGeolocationService.h"
#include "platform/review/SimulatedPrompts.h"
#include "services/review/ContextScreenManager.h"
#include "services/review/GeoManager.h"
#include "services/review/ReviewClientManager.h"

namespace platform {

ReviewStandIns* ReviewStandIns::Attach(engine::GameObject* main, const Options& options) {
    const SimulatedPromptsSettings settings =
        options.dataFolder.empty()
            ? SimulatedPromptsSettings{}
            : SimulatedPromptsSettings::Load(options.dataFolder / SimulatedPromptsSettings::FILE_NAME);
    auto* holder = main->AddComponent<ReviewStandIns>();
    holder->urls_ = std::make_shared<RecordingUrlOpener>(options.window);
    holder->review_ = std::make_shared<SimulatedReviewService>(settings);
    holder->consent_ = std::make_shared<SimulatedConsentService>(settings);

    auto* review = main->AddComponent<Velmora::Libs::ReviewClientManager>();
    review->applicationIdentifier = options.applicationIdentifier;
    review->SetService(holder->review_);
    main->AddComponent<Velmora::Libs::ContextScreenManager>();
    auto* geo = main->AddComponent<GeoManager>();
    if (!options.geolocationEndpoint.empty())
        geo->SetService(std::make_shared<HttpGeolocationService>(options.geolocationEndpoint));

    // The engine keeps the callback independently of the holder, so it captures the opener weakly:
    // a call after the opener is gone does nothing.
    std::weak_ptr<RecordingUrlOpener> urls = holder->urls_;
    engine::Application::SetUrlOpener([urls](const std::string& url) {
        if (auto opener = urls.lock()) opener->OpenURL(url);
    });
    // The port gets a plain pointer, so the registration must not outlast consent_.
    WirePort<Velmora::Libs::IConsentService>(holder->consent_.get());
    return holder;
}

void ReviewStandIns::OnDestroy() {
    // Done here because consent_ still exists and can be named by the same pointer that Attach
    // wired.
    UnwirePort<Velmora::Libs::IConsentService>(consent_.get());
    engine::Application::SetUrlOpener(nullptr);
}

}  // namespace platform
