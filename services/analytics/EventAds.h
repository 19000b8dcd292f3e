#pragma once

#include "services/analytics/AnalyticEventBase.h"

// The ad events: rewarded videos by placement, interstitials and app-open ads.
class EventRewardAds : public AnalyticEventBase {
public:
    std::optional<std::string> placement;

protected:
    using AnalyticEventBase::AnalyticEventBase;
    void AppendFields(AnalyticParams& out) const override { Add(out, "placement", Text(placement)); }
};

class EventAdsRewardLoad : public EventRewardAds {
public:
    EventAdsRewardLoad() : EventRewardAds("ads_reward_load") {}
};

class EventAdsRewardClick : public EventRewardAds {
public:
    EventAdsRewardClick() : EventRewardAds("ads_reward_click") {}
};

class EventAdsRewardShowSuccess : public EventRewardAds {
public:
    EventAdsRewardShowSuccess() : EventRewardAds("ads_reward_show_success") {}
};

class EventAdsRewardShowFail : public EventRewardAds {
public:
    EventAdsRewardShowFail() : EventRewardAds("ads_reward_show_fail") {}
    std::optional<std::string> errormsg;

protected:
    void AppendFields(AnalyticParams& out) const override {
        EventRewardAds::AppendFields(out);
        Add(out, "errormsg", Text(errormsg));
    }
};

class EventAdsRewardComplete : public EventRewardAds {
public:
    EventAdsRewardComplete() : EventRewardAds("ads_reward_complete") {}
};

// An event whose only parameter is an error message.
class EventAdsErrorBase : public AnalyticEventBase {
public:
    std::optional<std::string> errormsg;

protected:
    using AnalyticEventBase::AnalyticEventBase;
    void AppendFields(AnalyticParams& out) const override { Add(out, "errormsg", Text(errormsg)); }
};

class EventAdsInterLoadFail : public EventAdsErrorBase {
public:
    EventAdsInterLoadFail() : EventAdsErrorBase("ad_inter_load_fail") {}
};

class EventOpenAdsLoadFail : public EventAdsErrorBase {
public:
    EventOpenAdsLoadFail() : EventAdsErrorBase("ad_open_ads_load_fail") {}
};

// Events without parameters.
class EventAdsInterLoadSuccess : public AnalyticEventBase {
public:
    EventAdsInterLoadSuccess() : AnalyticEventBase("ad_inter_load_success") {}
};

class EventAdsInterShow : public AnalyticEventBase {
public:
    EventAdsInterShow() : AnalyticEventBase("ad_inter_show") {}
};

class EventAdsInterClick : public AnalyticEventBase {
public:
    EventAdsInterClick() : AnalyticEventBase("ad_inter_click") {}
};

class EventOpenAdsLoadSuccess : public AnalyticEventBase {
public:
    EventOpenAdsLoadSuccess() : AnalyticEventBase("ad_open_ads_load_success") {}
};

class EventOpenAdsShow : public AnalyticEventBase {
public:
    EventOpenAdsShow() : AnalyticEventBase("ad_open_ads_show") {}
};

class EventOpenAdsClick : public AnalyticEventBase {
public:
    EventOpenAdsClick() : AnalyticEventBase("ad_open_ads_click") {}
};

class EventOpenAdsPaid : public AnalyticEventBase {
public:
    EventOpenAdsPaid() : AnalyticEventBase("ad_open_ads_paid") {}
};
