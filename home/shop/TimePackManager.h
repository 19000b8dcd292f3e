#pragma once

#include <array>
#include <cstdint>

#include "foundation/molvane/EnumTraits.h"
#include "foundation/molvane/save/EnumKeyedMap.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/PlayfabRecord.h"

// The timed packs.
enum class NamePack : int32_t { WelcomePack = 0 };

template <>
struct molvane::EnumTraits<NamePack> {
    static constexpr std::array<molvane::EnumMember<NamePack>, 1> members{
        {{NamePack::WelcomePack, "WelcomePack"}}};
};

// One timed pack: the day number its current show or hide period began, whether it was bought in
// this show period, and whether it is in a show period.
struct PackData {
    double time = 0;
    bool isBuy = false;
    bool isShow = true;
};
MOLVANE_SAVE_RECORD(PackData, time, isBuy, isShow)

struct TimePackSaveData {
    molvane::EnumKeyedMap<NamePack, PackData> packData;
};
MOLVANE_SAVE_RECORD(TimePackSaveData, packData)

// The timed packs' periods: each pack is offered for two days and hidden for two days in turn, and
// a purchase hides it for the rest of its show period. Day numbers are the whole days of
// TimeUtils' local time.
class TimePackManager : public molvane::SingletonMono<TimePackManager>,
                        public PlayfabRecord<TimePackSaveData> {
public:
    static constexpr double PERIOD_DAYS = 2;

    TimePackManager() : PlayfabRecord("TimePackManager") {}

    // Switches the pack's period when two days have passed, and tells whether it is offered now. A
    // pack without an entry (a cloud record without it) gets a new show period first.
    bool isCanShow(NamePack pack);
    // Marks the pack bought in its current period.
    void BuyPack(NamePack pack);

    const TimePackSaveData& Data() const { return _saveData; }

    bool WantsUpdate() const override { return false; }

protected:
    void Start() override;
    // Every pack without an entry gets a new show period; the record is saved in every case.
    void OnDataLoaded() override;

private:
    PackData& Entry(NamePack pack);
};
