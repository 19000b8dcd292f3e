/*
 * Describes each ad event as a fixed name plus a list of named values, which FirebaseManager reads
 * through eventName() and Fields() when it sends the event. The reward events share the placement
 * through a common base, while the interstitial and app-open events derive directly from
 * AnalyticEvent. The lists are built afresh on each call, so a field has to be set before the
 * event is logged.
 */
#pragma once

#include "gameplay/ports/AnalyticsEvents.h"

namespace Velmora::Libs {

// The ad events: rewarded videos by placement, interstitials and app-open ads.
class EventRewardAds : public AnalyticEvent {
public:
    // Left unset, it counts as a null value, and the sender drops it while the event itself still
    // goes out.
    std::optional<std::string> placement;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"placement", Text(placement)}};
    }
};

// Inherits Fields() unchanged, so placement is its whole parameter list.
class EventAdsRewardLoad : public EventRewardAds {
public:
    std::string eventName() const override { return "ads_reward_load"; }
};

class EventAdsRewardClick : public EventRewardAds {
public:
    std::string eventName() const override { return "ads_reward_click"; }
};

class EventAdsRewardShowSuccess : public EventRewardAds {
public:
    std::string eventName() const override { return "ads_reward_show_success"; }
};

// The one reward event with a parameter of its own, next to the inherited placement.
class EventAdsRewardShowFail : public EventRewardAds {
public:
    std::optional<std::string> errormsg;
    std::string eventName() const override { return "ads_reward_show_fail"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        // Starts from the base's list so that placement is kept and comes first; a list built from
        // errormsg alone would lose it.
        auto fields = EventRewardAds::Fields();
        fields.emplace_back("errormsg", Text(errormsg));
        return fields;
    }
};

class EventAdsRewardComplete : public EventRewardAds {
public:
    std::string eventName() const override { return "ads_reward_complete"; }
};

// Interstitial names begin with "ad_inter", without the "s" of the reward events' "ads_reward";
// reports match on the exact text.
class EventAdsInterLoadFail : public AnalyticEvent {
public:
    std::optional<std::string> errormsg;
    std::string eventName() const override { return "ad_inter_load_fail"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"errormsg", Text(errormsg)}};
    }
};

class EventAdsInterLoadSuccess : public AnalyticEvent {
public:
    std::string eventName() const override { return "ad_inter_load_success"; }
    // An empty list still sends the event, under its name alone.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

class EventAdsInterShow : public AnalyticEvent {
public:
    std::string eventName() const override { return "ad_inter_show"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

class EventAdsInterClick : public AnalyticEvent {
public:
    std::string eventName() const override { return "ad_inter_click"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

// Carries the same errormsg parameter as the interstitial load failure, so the event name alone
// tells the two apart.
class EventOpenAdsLoadFail : public AnalyticEvent {
public:
    std::optional<std::string> errormsg;
    std::string eventName() const override { return "ad_open_ads_load_fail"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override {
        return {{"errormsg", Text(errormsg)}};
    }
};

class EventOpenAdsLoadSuccess : public AnalyticEvent {
public:
    // At 24 characters this is the longest name here, within the 40 that FirebaseManager accepts.
    std::string eventName() const override { return "ad_open_ads_load_success"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

class EventOpenAdsShow : public AnalyticEvent {
public:
    std::string eventName() const override { return "ad_open_ads_show"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

class EventOpenAdsClick : public AnalyticEvent {
public:
    std::string eventName() const override { return "ad_open_ads_click"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

// Reports only that a payment event occurred; no amount or currency goes with it.
class EventOpenAdsPaid : public AnalyticEvent {
public:
    std::string eventName() const override { return "ad_open_ads_paid"; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Fields() const override { return {}; }
};

}  // namespace Velmora::Libs
