/*
 * Switches each timed pack between its show and hide periods when asked, and saves every change.
 */
#include "home/shop/TimePackManager.h"

#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/ports/PlayfabDataRegistry.h"

namespace {

double Today() {
    return molvane::TimeUtils::GetCurrentTimeSpan(false).Days();
}

PackData NewPeriod() {
    PackData fresh;
    fresh.time = Today();
    return fresh;
}

}  // namespace

void TimePackManager::Start() {
    PlayfabDataRegistry::Register(this);
}

void TimePackManager::OnDataLoaded() {
    for (const auto& member : molvane::EnumMembers<NamePack>()) Entry(member.value);
    MarkDataChanged();
}

PackData& TimePackManager::Entry(NamePack pack) {
    if (PackData* found = _saveData.packData.Find(pack)) return *found;
    return _saveData.packData.GetOrAdd(pack, NewPeriod());
}

// Asking can change the record. At most one switch happens per call: a pack shown since day 10 and
// next checked on day 17 becomes hidden, with its period starting on day 17, not 16. A day count
// below the stored one switches nothing.
bool TimePackManager::isCanShow(NamePack pack) {
    PackData& data = Entry(pack);
    const double today = Today();
    if (today - data.time >= PERIOD_DAYS) {
        data.time = today;
        data.isShow = !data.isShow;
        if (data.isShow) data.isBuy = false;
        MarkDataChanged();
    }
    return data.isShow && !data.isBuy;
}

void TimePackManager::BuyPack(NamePack pack) {
    Entry(pack).isBuy = true;
    MarkDataChanged();
}
