/*
 * Builds the parameters of wallet events in layers: the base adds the currency and amount, then
 * the spend or earn event adds its own detail.
 */
#pragma once

#include "services/analytics/AnalyticEventBase.h"

// The wallet events: the currency's name and the amount as a 64-bit integer.
class EventCurrency : public AnalyticEventBase {
public:
    std::optional<std::string> virtual_currency_name;
    int64_t value = 0;

protected:
    using AnalyticEventBase::AnalyticEventBase;
    void AppendFields(AnalyticParams& out) const override {
        Add(out, "virtual_currency_name", Text(virtual_currency_name));
        // Sent even when 0, since an integer has no null form here.
        Add(out, "value", value);
    }
};

class EventSpendVirtualCurrency : public EventCurrency {
public:
    EventSpendVirtualCurrency() : EventCurrency("spend_virtual_currency") {}
    std::optional<std::string> item_name;

protected:
    void AppendFields(AnalyticParams& out) const override {
        // The base goes first, giving the order virtual_currency_name, value, item_name; without
        // this call only item_name would remain.
        EventCurrency::AppendFields(out);
        Add(out, "item_name", Text(item_name));
    }
};

class EventEarnVirtualCurrency : public EventCurrency {
public:
    EventEarnVirtualCurrency() : EventCurrency("earn_virtual_currency") {}
    std::optional<std::string> source;

protected:
    void AppendFields(AnalyticParams& out) const override {
        // Same layering as the spend event, with source in third place.
        EventCurrency::AppendFields(out);
        Add(out, "source", Text(source));
    }
};
