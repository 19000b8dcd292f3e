// The world-time host's answer, as the start-up reads it and sets the game clock from it.
#include "foundation/molvane/time/TimeUtils.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/startup/MainManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    MainManager::WorldTimeData answer;
    if (MainManager::WorldTimeData::FromJson(std::string(fuzzsupport::Text(data, size)), answer) &&
        answer.unixtime > 0) {
        molvane::TimeUtils::UseCustomTimeNow(answer.unixtime, answer.raw_offset);
        (void)molvane::TimeUtils::GetCurrentTime(true);
        (void)molvane::TimeUtils::GetCurrentTime(false);
        (void)molvane::TimeUtils::GetCurrentDate();
        (void)molvane::TimeUtils::GetCurrentTimeSpan();
        molvane::TimeUtils::UseDeviceTimeNow();
    }
    return 0;
}
