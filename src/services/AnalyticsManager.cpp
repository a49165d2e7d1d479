/*
 * Brings up the services SDK and carries remote settings into the game. Start launches the
 * dependency check, whose continuation goes on to FetchDataAsync if the services are available;
 * the fetch result comes back to FetchComplete, and a successful one ends in GetData. Awake must
 * run first, since the other methods use the pointers it stores without testing them.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/ServicesModule.h"
#include "services/OrvexBridge.h"

namespace rd {

void AnalyticsManager::Awake() {
    ServicesModule& services = ServicesModule::I();
    m_mainThread = services.mainThread();
    m_sdk = services.analytics();
    m_remoteConfig = services.remoteConfig();
    m_self = this;
}

void AnalyticsManager::Start() {
    // Set before the check is launched, so that OnDestroy knows there is a continuation to wait
    // for. It is not cleared when the check ends, so OnDestroy also makes the wait call after a
    // finished check.
    m_checking = true;
    m_sdk->CheckAndFixDependenciesAsync([this](DependencyStatus status) { OnDependenciesChecked(status); });
}

void AnalyticsManager::OnDestroy() {
    // The continuation uses this object: it must be over before the object goes.
    if (m_checking) m_sdk->WaitForChecks();
    m_checking = false;
}

void AnalyticsManager::OnDependenciesChecked(DependencyStatus status) {
    // Worker thread: only what is thread-safe here (the atomic, the SDK, the queue).
    dependencyStatus.store(status);
    // Any other status ends the chain here: no app-open event and no fetch, so the facade's
    // network choice is left to its timeout unless something else makes it.
    if (status != DependencyStatus::Available) {
        std::string message =
            "Could not resolve all dependencies: " + std::string(DependencyStatusName(status));
        m_mainThread->Post([message] { Log::Error(message); });
        return;
    }
    m_sdk->LogEvent(AnalyticsSdk::EventAppOpen);
    FetchDataAsync();
}

void AnalyticsManager::FetchDataAsync() {
    m_mainThread->Post([] { Log::Info("Fetching data..."); });
    // The fetch may finish after this object is destroyed, so the callback holds a Ref and tests
    // it, where the dependency check captures this and relies on the wait in OnDestroy.
    Ref<AnalyticsManager> self = m_self;
    m_remoteConfig->FetchAsync(0, [self](const RemoteConfig::Task& task) {
        if (AnalyticsManager* manager = self.get()) manager->FetchComplete(task);
    });
}

void AnalyticsManager::LogGameEvent(const std::string& name) {
    m_sdk->LogEvent(name);
}

std::string AnalyticsManager::GetConfigData(const std::string& name) {
    return m_remoteConfig->GetValue(name).StringValue;
}

void AnalyticsManager::FetchComplete(const RemoteConfig::Task& task) {
    // This chain only picks a log line. What happens next depends on the last-fetch status below,
    // which is read even for a canceled or faulted task.
    if (task.IsCanceled())
        Log::Info("Fetch canceled.");
    else if (task.IsFaulted())
        Log::Info("Fetch encountered an error.");
    else if (task.IsCompleted())
        Log::Info("Fetch completed successfully!");

    RemoteConfig& config = *m_remoteConfig;
    const RemoteConfig::Info& info = config.info();
    switch (info.LastFetchStatus) {
        case RemoteConfig::FetchStatus::Success:
            config.ActivateAsync();
            GetData();
            break;
        // A failed fetch changes no setting: the facade and the stored preference keep what they
        // had.
        case RemoteConfig::FetchStatus::Failure:
            switch (info.LastFetchFailureReason) {
                case RemoteConfig::FetchFailureReason::Throttled:
                    Log::Info("Fetch throttled until " + Clock::Format(info.ThrottledEndTime));
                    break;
                case RemoteConfig::FetchFailureReason::Error:
                    Log::Info("Fetch failed for unknown reason");
                    break;
                default:
                    break;
            }
            break;
        case RemoteConfig::FetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
}

void AnalyticsManager::GetData() {
    RemoteConfig& config = *m_remoteConfig;
    OrvexBridge* bridge = OrvexBridge::instance();
    if (!bridge) return;
    OrvexBridge::SetTimeShowAds(float(config.GetValue(kTimeOffsetShowAds).LongValue()));
    // The low 32 bits, as the service's integers are 64-bit.
    bridge->TypeRate = static_cast<int32_t>(config.GetValue(kRateUSOffset).LongValue());
    // This counts only as the first call in the facade: if its timeout has already chosen network
    // 0, the value fetched here is ignored.
    bridge->SetNetworkUse(static_cast<int32_t>(config.GetValue(kNetworkUse).LongValue()));
}

}  // namespace rd
