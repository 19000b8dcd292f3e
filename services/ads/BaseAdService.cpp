/*
 * Stores each show request for the derived services and removes their kept event subscriptions
 * when the service ends.
 */
#include "services/ads/BaseAdService.h"

BaseAdService::~BaseAdService() {
    for (auto& undo : unsubscribe_) undo();
}

void BaseAdService::ShowAd(const std::string& where, const AdOptions& options,
                           std::function<void()> onClosed) {
    adWhere = where;
    Options = options;
    OnClosed = std::move(onClosed);
}
