#pragma once

#include <string>

#include "foundation/molvane/save/SaveableRecord.h"
#include "gameplay/ports/IPlayfabData.h"

// The saved remove-ads record: local save key and cloud key "GameAds".
struct RemoveAdsSaveData {
    bool isRemoveAds = false;

    RemoveAdsSaveData() = default;
    explicit RemoveAdsSaveData(bool removeAds) : isRemoveAds(removeAds) {}
};
MOLVANE_SAVE_RECORD(RemoveAdsSaveData, isRemoveAds)

// Whether the player owns remove-ads: one flag, kept in the local save and as a cloud module. The
// ads facade is this record; every ad service but the rewarded videos reads the flag.
class RemoveAdsRecord : public molvane::SaveableRecord<RemoveAdsSaveData>, public IPlayfabData {
public:
    static constexpr const char* kKey = "GameAds";

    RemoveAdsRecord() : SaveableRecord(kKey) {}

    bool IsRemovedAds() const { return _saveData.isRemoveAds; }
    // Marks the record changed only when the value differs.
    void SetIsRemovedAds(bool value);

    std::string Key() const override { return kKey; }
    std::string ExportData() override;
    // Replaces the record by the cloud's, without marking it changed. A remove-ads that was bought
    // on this device is kept: a purchase is never taken back by a cloud copy or a reset.
    void ImportData(const std::string& data) override;
    std::string GetDefaultData() override;
    // Back to a fresh record (flag false).
    void DefaultData() { _saveData = RemoveAdsSaveData{}; }
};
