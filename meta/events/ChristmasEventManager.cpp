/*
 * Runs the seasonal event's rules over a saved record of claims and reward levels. Awake loads the
 * reward table and the end date, Init prepares the table and may lay out the track, and the home
 * tab later either lays it out or clears the event data. A track entry and its table row share one
 * index, so a stage number leads to its rewards through its position in the track. Claim state
 * comes from comparing the profile's current stage and the two claim lists with that number, while
 * pass ownership is asked of the store service and is not saved here.
 */
#include "meta/events/ChristmasEventManager.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/DeviceClock.h"
#include "foundation/molvane/json/JsonReader.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "services/iap/GameIAP.h"

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Counts as not bought while the store service is not alive, so the ownership queries can be
// called at any time.
bool Purchased(const char* productId) {
    return GameIAP::IsSingletonAlive() && GameIAP::I()->IsAlreadyPurchased(productId);
}

}  // namespace

// Broken JSON, a root that is no object, a missing or non-string member and an unreadable date all
// end as an empty `date`, giving one error path. `out` is written only on success, so a failed
// read keeps the caller's earlier value.
bool ChristmasEventManager::ReadEventEndDate(const std::string& text, engine::DateTime& out) {
    auto parsed = molvane::JsonReader::ParseObject<nlohmann::json>(text);
    const nlohmann::json json = parsed ? std::move(*parsed) : nlohmann::json();
    // The key is tested first because operator[] on a const json object requires it to exist.
    const auto* member = json.is_object() && json.contains("eventEndDate") ? &json["eventEndDate"] : nullptr;
    const auto date =
        member && member->is_string() ? engine::DateTime::Parse(member->get<std::string>()) : std::nullopt;
    if (!date) {
        engine::Log::Error(std::string("[ChristmasEventManager] ") + SETTINGS_PATH +
                           ": \"eventEndDate\" is not a date (yyyy-MM-ddTHH:mm:ss); the event is over");
        return false;
    }
    out = *date;
    return true;
}

void ChristmasEventManager::Awake() {
    PortSingleton::Awake();
    if (!_config.Load(RewardChristmasConfigSO::PATH) || _config.Datas().empty())
        engine::Log::Error(std::string("[ChristmasEventManager] ") + RewardChristmasConfigSO::PATH +
                           " has no reward row; the event has no track");
    // If the text is missing or unreadable, eventEndDate stays at MinValue, which IsEventRunning
    // treats as already past.
    const auto settings = engine::Resources::LoadText(SETTINGS_PATH);
    if (!settings)
        engine::Log::Error(std::string("[ChristmasEventManager] ") + SETTINGS_PATH +
                           " is missing; the event is over");
    else
        ReadEventEndDate(*settings, eventEndDate);
}

int32_t ChristmasEventManager::Stage() {
    // Without a profile the stage is 1, below the unlock level, so the event stays locked and no
    // track is laid out.
    return UserData::I() ? UserData::I()->Stage() : 1;
}

void ChristmasEventManager::Init() {
    // The table is initialised before the track is checked, because both the row count check and
    // the layout read RewardChristmasConfig().
    _config.Init();
    DropTrackOfAnotherTable();
    // Strictly above 20: a player at stages 10 to 20 gets the track from the home tab instead,
    // through setDataLevelRewardItem.
    if (_saveData.levelRewardItem.empty() && Stage() > START_UP_LAYOUT_STAGE) LayOutRewardLevels();
}

void ChristmasEventManager::setDataLevelRewardItem() {
    DropTrackOfAnotherTable();
    if (_saveData.levelRewardItem.empty() && Stage() >= UNLOCK_FEATURE_LEVEL) LayOutRewardLevels();
}

void ChristmasEventManager::SetChristmasEventForHomeTab() {
    if (IsEventRunning())
        setDataLevelRewardItem();
    else
        ClearChristmasEventData();
}

// A saved track has one reward level per table Level; one laid out from another table (an update
// changed the rows) would pair levels with the wrong rewards, so it is laid out again. The claims
// stay, so nothing claimed pays twice.
void ChristmasEventManager::DropTrackOfAnotherTable() {
    const size_t rows = _config.RewardChristmasConfig().size();
    // An empty track is no mismatch; it is left for the caller, which lays it out right after this
    // check if the stage allows.
    if (_saveData.levelRewardItem.empty() || _saveData.levelRewardItem.size() == rows) return;
    engine::Log::Warning("[ChristmasEventManager] the saved track has " +
                         std::to_string(_saveData.levelRewardItem.size()) + " reward levels, " +
                         RewardChristmasConfigSO::PATH + " has " + std::to_string(rows) +
                         " rows; the track is laid out again");
    _saveData.levelRewardItem.clear();
    MarkDataChanged();
}

// The record is not marked changed: the next write of the save file carries it.
void ChristmasEventManager::LayOutRewardLevels() {
    if (!_saveData.levelRewardItem.empty()) return;
    const int32_t stage = Stage();
    for (const auto& [level, index] : _config.RewardChristmasConfig()) {
        (void)index;
        // Table levels count from the stage at layout time: at stage 12, Level 1 becomes reward
        // level 12 and Level 5 becomes 16. The order of insertion is what ties a track position to
        // its table index.
        _saveData.levelRewardItem.push_back(level + stage - 1);
    }
}

void ChristmasEventManager::ClearChristmasEventData() {
    // Claims are stored as stage numbers, so they go together with the track; left behind, they
    // would mark equal levels of a later track as claimed.
    _saveData.levelClaimedNormal.clear();
    _saveData.levelClaimedPass.clear();
    _saveData.levelRewardItem.clear();
}

bool ChristmasEventManager::IsUnlockEvent() const {
    return Stage() > UNLOCK_FEATURE_LEVEL - 1;
}

bool ChristmasEventManager::IsEventRunning() const {
    const engine::DateTime now = engine::DeviceClock::Now();
    const float seconds = static_cast<float>((eventEndDate - now).TotalSeconds());
    // The exact end moment already counts as over.
    return seconds > 0;
}

bool ChristmasEventManager::IsReadyShowTutorial() const {
    const bool done = UserData::I() && UserData::I()->GetTutorialProgress(TutorialType::CHRISTMAS_EVENT);
    return !done && IsUnlockEvent() && IsEventRunning();
}

bool ChristmasEventManager::isClaimedRewardNormal(int32_t level) const {
    return Contains(_saveData.levelClaimedNormal, level);
}

bool ChristmasEventManager::isClaimedRewardPass(int32_t level) const {
    return Contains(_saveData.levelClaimedPass, level);
}

bool ChristmasEventManager::isCanClaimRewardNormal(int32_t level) const {
    // The stage is the level still to be played, so reward level 12 becomes claimable at stage 13,
    // not at 12.
    return Stage() > level && !isClaimedRewardNormal(level);
}

bool ChristmasEventManager::isCanClaimRewardPass(int32_t level) const {
    return Stage() > level && !isClaimedRewardPass(level);
}

bool ChristmasEventManager::isNotClaimRewardNormal(int32_t level) const {
    // Together with the claimed and claimable tests this splits the states: for one level and one
    // track, exactly one of the three is true.
    return Stage() <= level && !isClaimedRewardNormal(level);
}

bool ChristmasEventManager::isNotClaimRewardPasss(int32_t level) const {
    return Stage() <= level && !isClaimedRewardPass(level);
}

void ChristmasEventManager::ClaimRewardNormal(int32_t level) {
    // Appends without testing whether the level is claimable or already listed;
    // isCanClaimRewardNormal is the test to make beforehand.
    _saveData.levelClaimedNormal.push_back(level);
    MarkDataChanged();
}

void ChristmasEventManager::ClaimRewardPass(int32_t level) {
    _saveData.levelClaimedPass.push_back(level);
    MarkDataChanged();
}

// A row of type Pass offers only its free rewards, so its pass track never counts.
bool ChristmasEventManager::isHaveReddot() const {
    for (int32_t level : _saveData.levelRewardItem) {
        if (isCanClaimRewardNormal(level)) return true;
        const RewardChristmasData* row = RowOfRewardLevel(level);
        if (row && row->Type == ChristmasRewardType::Pass) continue;
        if (isCanClaimRewardPass(level)) return true;
    }
    return false;
}

int32_t ChristmasEventManager::getLevelRewardItem(size_t index) const {
    return index < _saveData.levelRewardItem.size() ? _saveData.levelRewardItem[index] : 0;
}

int32_t ChristmasEventManager::getLevelRewardItemConfig(size_t index) const {
    const RewardChristmasData* row = _config.GetChristmasDataByIndex(index);
    return row ? row->Level : 0;
}

const RewardChristmasData* ChristmasEventManager::RowOfRewardLevel(int32_t level) const {
    const auto& track = _saveData.levelRewardItem;
    // The position found in the track is the row's table index: in a track of 12, 14, 16 level 14
    // gives row 1. A level outside the track gives null, which the reward getters turn into an
    // empty list.
    const auto it = std::find(track.begin(), track.end(), level);
    if (it == track.end()) return nullptr;
    return _config.GetChristmasDataByIndex(static_cast<size_t>(it - track.begin()));
}

std::vector<RewardData> ChristmasEventManager::getListRewardNormal(int32_t level) const {
    const RewardChristmasData* row = RowOfRewardLevel(level);
    return row ? row->rewardNormalConfig : std::vector<RewardData>{};
}

std::vector<RewardData> ChristmasEventManager::getListRewardPass(int32_t level) const {
    const RewardChristmasData* row = RowOfRewardLevel(level);
    return row ? row->rewardPassConfig : std::vector<RewardData>{};
}

int32_t ChristmasEventManager::getLastLevelRewardItem() const {
    return _saveData.levelRewardItem.empty() ? 0 : _saveData.levelRewardItem.back();
}

int32_t ChristmasEventManager::FindClosestIndexRewardItem() const {
    const auto& track = _saveData.levelRewardItem;
    if (track.empty()) return 0;
    // Aims at the last passed level, one below the current stage.
    const int32_t target = Stage() - 1;
    const auto first =
        std::find_if(track.begin(), track.end(), [target](int32_t level) { return level >= target; });
    // Past the end of the track, the last entry is used.
    size_t i = first == track.end() ? track.size() - 1 : static_cast<size_t>(first - track.begin());
    // The entry before may be nearer: with a track of 12 and 20 and target 14, the search finds
    // 20, but 12 is 2 away against 6. A tie keeps the later entry.
    if (first != track.end() && i > 0 && std::abs(track[i - 1] - target) < std::abs(track[i] - target))
        i -= 1;
    // Turns the track index into a popup row, as the popup lists from the highest level down:
    // index 0 of 10 becomes row 9.
    return static_cast<int32_t>(track.size() - 1 - i);
}

bool ChristmasEventManager::IsPurchasedXmasPass() {
    return Purchased(Define::IapID::XMAS_PASS);
}

bool ChristmasEventManager::IsPurchasedSantaPass() {
    // Either product grants the pass, since owners of the Xmas pass buy it under the second id.
    return Purchased(Define::IapID::SANTA_PASS) || Purchased(Define::IapID::SANTA_PASS_TWO);
}

void ChristmasEventManager::SetLevelChristmas(int32_t value) {
    if (_saveData.levelChristmas == value) return;
    _saveData.levelChristmas = value;
    MarkDataChanged();
}
