/*
 * Keeps the remove-ads flag and its cloud copy in step, changing it only through the setter or an
 * import.
 */
#include "services/ads/RemoveAdsRecord.h"

void RemoveAdsRecord::SetIsRemovedAds(bool value) {
    if (_saveData.isRemoveAds == value) return;
    _saveData.isRemoveAds = value;
    MarkDataChanged();
}

std::string RemoveAdsRecord::ExportData() {
    return molvane::RecordToJson(_saveData).dump();
}

void RemoveAdsRecord::ImportData(const std::string& data) {
    // Read before the overwrite: owned true with an imported false still ends true.
    const bool bought = _saveData.isRemoveAds;
    auto imported = molvane::ReadReplacementRecord<RemoveAdsSaveData>(data, kKey);
    if (!imported) return;
    _saveData = std::move(*imported);
    if (bought) _saveData.isRemoveAds = true;
}

std::string RemoveAdsRecord::GetDefaultData() {
    return molvane::RecordToJson(RemoveAdsSaveData{}).dump();
}
