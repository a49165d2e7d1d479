#pragma once
// The outside services of this platform, as local stand-ins: settings from services.json, the
// analytics SDK, remote configuration, two advertising SDKs and the store review service. Made on
// first use (on the main thread) and pumped once a frame before Update; SDK callbacks meant for
// the main thread run there.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/AlternateAdSdk.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/DefaultAdSdk.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServicesSettings.h"
#include "platform/services/StoreReview.h"

namespace rd {

class ServicesModule : public EngineModule {
public:
    explicit ServicesModule(Engine& engine);
    ~ServicesModule() override;

    /// The module of the running engine.
    static ServicesModule& I() { return Engine::I()->GetModule<ServicesModule>(); }

    const ServicesSettings& settings() const { return m_settings; }
    // Shared so work on other threads can keep what it uses alive.
    const std::shared_ptr<MainThreadQueue>& mainThread() { return m_mainThread; }
    const std::shared_ptr<AnalyticsSdk>& analytics() { return m_analytics; }
    const std::shared_ptr<RemoteConfig>& remoteConfig() { return m_remoteConfig; }
    DefaultAdSdk& defaultAds() { return *m_defaultAds; }
    AlternateAdSdk& alternateAds() { return *m_alternateAds; }
    const std::shared_ptr<StoreReview>& storeReview() { return m_storeReview; }

    /// Runs the pump now (tests).
    void Pump();

private:
    Engine& m_engine;
    int m_system = 0;
    ServicesSettings m_settings;
    std::shared_ptr<MainThreadQueue> m_mainThread;
    std::shared_ptr<AnalyticsSdk> m_analytics;
    std::shared_ptr<RemoteConfig> m_remoteConfig;
    std::unique_ptr<DefaultAdSdk> m_defaultAds;
    std::unique_ptr<AlternateAdSdk> m_alternateAds;
    std::shared_ptr<StoreReview> m_storeReview;
};

}  // namespace rd
