#pragma once
// The services facade as the persistent scene builds it (facade, analytics, both ad managers,
// review, promotion on one object), on the engine fixture with a trace in the temporary folder.
// Write remote_config.json or services.json before Build(): the stand-ins read them on first use.
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/services/ServicesModule.h"
#include "services/AlternateAdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/DefaultAdsManager.h"
#include "services/OrvexBridge.h"
#include "services/PromotionManager.h"
#include "services/ReviewInApp.h"
#include "support/EngineFixture.h"

namespace rd::test {

class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Trace::Open(DataPath("trace.jsonl"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Trace::Close();
    }

    void WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(DataPath(name), std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(DataPath(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    /// One facade object with its companions, wired as the scene wires them.
    OrvexBridge* Build(const std::string& name = "OrvexBridge") {
        GameObject* go = GameObject::Create(name);
        auto* bridge = go->AddComponent<OrvexBridge>();
        const ServicesSettings& settings = ServicesModule::I().settings();
        auto* defaultAds = go->AddComponent<DefaultAdsManager>();
        defaultAds->adRewardUnitId = settings.defaultAds.rewardedUnitId;
        bridge->_defaultAds = defaultAds;
        auto* alternateAds = go->AddComponent<AlternateAdsManager>();
        alternateAds->rewardedID = settings.alternateAds.rewardedUnitId;
        bridge->_alternateAds = alternateAds;
        bridge->analytics = go->AddComponent<AnalyticsManager>();
        bridge->_reviewInApp = go->AddComponent<ReviewInApp>();
        bridge->promo = go->AddComponent<PromotionManager>();
        return bridge;
    }

    /// Runs the first frame (every Start) and waits for the dependency check's worker thread, so
    /// the simulated clock cannot run ahead of it.
    void StartServices() {
        RunFrames(1);
        ServicesModule::I().analytics()->WaitForChecks();
    }

    /// Trace lines of one event kind, written so far.
    std::vector<nlohmann::json> TraceOf(const std::string& ev) const {
        Trace::Flush();
        std::vector<nlohmann::json> out;
        std::istringstream in(ReadFile("trace.jsonl"));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j["ev"] == ev) out.push_back(j);
        }
        return out;
    }
    /// The managers named by `ads_init` lines.
    std::vector<std::string> AdsInitialised() const {
        std::vector<std::string> out;
        for (const auto& j : TraceOf("ads_init")) out.push_back(j["manager"]);
        return out;
    }
    /// Index of the first log record with exactly this message, or -1.
    int IndexOf(LogLevel level, const std::string& message) const {
        const auto& records = log->records();
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].level == level && records[i].message == message) return int(i);
        return -1;
    }
};

}  // namespace rd::test
