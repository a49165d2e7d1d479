/*
 * Simulates rewarded ads with deadlines on the unscaled clock: a call records when its result is
 * due, and a later Pump turns it into events. Each ad unit is an entry in m_units that moves from
 * Loading to Ready to Showing, and it is erased when its load fails or its video ends, which frees
 * the id for another load. Whether a load succeeds is settled when it is asked for, so the key and
 * initialisation must be in place before LoadRewardedAd.
 */
#include "platform/services/DefaultAdSdk.h"

#include "platform/core/Time.h"

namespace rd {
namespace {
// Kept made: a load that fails and is tried again (no key, no fill) allocates no text.
const std::string kNotInitialised = "the SDK is not initialised";
const std::string kNoKey = "no SDK key is set";
const std::string kNoUnit = "no ad-unit id is set";
const std::string kNoFill = "no fill";
}  // namespace

DefaultAdSdk::DefaultAdSdk(AdSdkSettings settings) : m_settings(std::move(settings)) {}

void DefaultAdSdk::InitializeSdk() {
    if (m_initializing || m_initialized) return;
    m_initializing = true;
    m_initDue = Time::unscaledTimeAsDouble() + m_settings.initSeconds;
}

DefaultAdSdk::Unit* DefaultAdSdk::Find(const std::string& id) {
    for (Unit& u : m_units)
        if (u.id == id) return &u;
    return nullptr;
}

const DefaultAdSdk::Unit* DefaultAdSdk::Find(const std::string& id) const {
    return const_cast<DefaultAdSdk*>(this)->Find(id);
}

void DefaultAdSdk::LoadRewardedAd(const std::string& unitId) {
    // One ad per unit: loading, ready or showing; the next load follows the hide.
    if (Find(unitId)) return;
    // A request for a unit already in the list returns above and uses up no slot of the schedule.
    // With loadFailures {true, false} the first accepted load fails, and the second and all later
    // ones get past this check.
    size_t n = size_t(m_loads++);
    const std::string* error = !m_initialized   ? &kNotInitialised
                               : m_key.empty()  ? &kNoKey
                               : unitId.empty() ? &kNoUnit
                               : n < m_settings.loadFailures.size() && m_settings.loadFailures[n] ? &kNoFill
                                                                                                  : nullptr;
    m_units.push_back(
        Unit{unitId, State::Loading, Time::unscaledTimeAsDouble() + m_settings.loadSeconds, error});
}

bool DefaultAdSdk::IsRewardedAdReady(const std::string& unitId) const {
    const Unit* u = Find(unitId);
    return u && u->state == State::Ready;
}

void DefaultAdSdk::ShowRewardedAd(const std::string& unitId) {
    Unit* u = Find(unitId);
    if (!u || u->state != State::Ready) {
        OnRewardedAdFailedToDisplayEvent.Invoke(unitId);
        return;
    }
    u->state = State::Showing;
    u->due = Time::unscaledTimeAsDouble() + m_settings.videoSeconds;
    // `u` must not be used from here on: a handler that loads another unit can reallocate m_units.
    OnRewardedAdDisplayedEvent.Invoke(unitId);
    OnRewardedAdRevenuePaidEvent.Invoke(unitId);
}

void DefaultAdSdk::Pump() {
    double now = Time::unscaledTimeAsDouble();
    if (m_initializing && now >= m_initDue) {
        // The flags change before the event, so a handler can load an ad straight away.
        m_initializing = false;
        m_initialized = true;
        OnSdkInitializedEvent.Invoke();
    }
    for (size_t i = 0; i < m_units.size(); ++i) {
        if (m_units[i].state == State::Ready || now < m_units[i].due) continue;
        // The id is taken out first: a handler may load again and grow the list.
        if (m_units[i].state == State::Loading) {
            if (const std::string* error = m_units[i].error) {
                std::string id = std::move(m_units[i].id);
                // Stepping `i` back lets the loop's ++i land on the entry that slid into this
                // slot; at 0 it wraps around and returns to 0.
                m_units.erase(m_units.begin() + std::ptrdiff_t(i--));
                OnRewardedAdLoadFailedEvent.Invoke(id, *error);
            } else {
                m_units[i].state = State::Ready;
                // Copied, not moved, because the unit stays listed and Find still needs its id.
                std::string id = m_units[i].id;
                OnRewardedAdLoadedEvent.Invoke(id);
            }
        } else {
            std::string id = std::move(m_units[i].id);
            m_units.erase(m_units.begin() + std::ptrdiff_t(i--));
            if (!m_settings.closeVideoEarly) OnRewardedAdReceivedRewardEvent.Invoke(id);
            OnRewardedAdHiddenEvent.Invoke(id);
        }
    }
}

}  // namespace rd
