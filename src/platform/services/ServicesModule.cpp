/*
 * Builds the services from the loaded settings and drives them all from one engine system in the
 * Input phase.
 */
#include "platform/services/ServicesModule.h"

#include "platform/core/Application.h"
#include "platform/storage/Storage.h"

namespace rd {

// Members initialise in the order the class declares them, so m_settings must stay declared ahead
// of the services that read it.
ServicesModule::ServicesModule(Engine& engine)
    : m_engine(engine),
      m_settings(ServicesSettings::Load()),
      m_mainThread(std::make_shared<MainThreadQueue>()),
      m_analytics(std::make_shared<AnalyticsSdk>(m_settings.analyticsStatus, m_settings.analyticsCheckSeconds,
                                                 Storage::PathOf(AnalyticsSdk::kFileName))),
      m_remoteConfig(std::make_shared<RemoteConfig>(Storage::PathOf(RemoteConfig::kFileName))),
      m_defaultAds(std::make_unique<DefaultAdSdk>(m_settings.defaultAds)),
      m_alternateAds(std::make_unique<AlternateAdSdk>(m_settings.alternateAds)),
      m_storeReview(std::make_shared<StoreReview>(m_settings.reviewPreparationFails)) {
    if (!m_settings.applicationId.empty()) Application::SetIdentifier(m_settings.applicationId);
    // Before the input systems, so what the services report is seen by this frame's Update.
    m_system = m_engine.AddSystem(
        EnginePhase::Input, [this] { Pump(); }, -1000);
}

ServicesModule::~ServicesModule() {
    // Removed first so the engine cannot pump a module being destroyed. The wait then lets check
    // continuations finish while the other services still exist.
    m_engine.RemoveSystem(m_system);
    m_analytics->WaitForChecks();
}

void ServicesModule::Pump() {
    // Runs first, so a fetch requested by posted work is started in this same frame.
    m_mainThread->RunPending();
    m_analytics->Pump();
    m_remoteConfig->Pump();
    m_defaultAds->Pump();
    m_alternateAds->Pump();
    m_storeReview->Pump();
}

}  // namespace rd
