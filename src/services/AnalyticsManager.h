#pragma once
// Service readiness, remote settings and event logging, next to the facade. At start the services
// SDK checks its dependencies; the check's continuation runs on a worker thread and does only
// three things: store the status, log the app-open event, start the remote fetch. Everything else
// (its log lines, FetchComplete, GetData) runs on the main thread.
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteConfig.h"

namespace rd {

class AnalyticsManager : public Behaviour {
public:
    /// The last result of the dependency check; written by the check's worker thread.
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Logs one event with that name and no parameters, whatever dependencyStatus says.
    void LogGameEvent(const std::string& name);
    /// The text the remote-configuration service holds for `name` ("" when none).
    std::string GetConfigData(const std::string& name);

    /// Any thread: "Fetching data...", then a fresh fetch that completes in FetchComplete.
    void FetchDataAsync();
    /// Main thread: one log line for the task, then one step by the service's last-fetch status.
    void FetchComplete(const RemoteConfig::Task& task);
    /// Main thread: the three remote settings into the facade.
    void GetData();

    static constexpr const char* kTimeOffsetShowAds = "TimeOffsetShowAds";
    static constexpr const char* kRateUSOffset = "RateUSOffset";
    static constexpr const char* kNetworkUse = "NetworkUse";

private:
    /// Worker thread.
    void OnDependenciesChecked(DependencyStatus status);

    // Set in Awake, before the worker thread exists, and only read after: safe to share.
    std::shared_ptr<MainThreadQueue> m_mainThread;
    std::shared_ptr<AnalyticsSdk> m_sdk;
    std::shared_ptr<RemoteConfig> m_remoteConfig;
    Ref<AnalyticsManager> m_self;
    bool m_checking = false;
};

}  // namespace rd
