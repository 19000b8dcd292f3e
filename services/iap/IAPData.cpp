/*
 * Turns rows of the product table into product records and serves them to the store code.
 * ReadConfigRow fills one record from one row and reports bad fields to the reader, going through
 * the nested bundle part by part. LoadTable then drops repeated ids, and Get and Catalogue hand
 * out pointers straight into the loaded rows. Those pointers end with the next successful
 * LoadTable, which replaces the rows.
 */
#include "services/iap/IAPData.h"

#include <set>

#include "engine/core/Log.h"

namespace {

bool ReadWhole(const nlohmann::ordered_json& value, int32_t& out);

void ReadBoosters(molvane::ConfigRowReader& reader, const nlohmann::ordered_json& value,
                  std::vector<std::pair<BoosterType, int32_t>>& out) {
    if (!value.is_object()) {
        reader.Fail("reward.boosters",
                    "expected booster names with counts, got " + molvane::ConfigRowReader::Shown(value));
        return;
    }
    // Filled on the side and moved out only when each entry has passed, so a bad name or count
    // never leaves a half-read list in the bundle. Entries keep the order of the row, and a count
    // of 0 is kept.
    std::vector<std::pair<BoosterType, int32_t>> boosters;
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto kind = molvane::EnumFromNameIgnoringCase<BoosterType>(it.key());
        if (!kind) {
            reader.Fail("reward.boosters", "unknown booster \"" + it.key() + "\"");
            return;
        }
        int32_t count = 0;
        if (!ReadWhole(*it, count)) {
            reader.Fail("reward.boosters", "count of " + it.key() + ": expected a whole number from 0, got " +
                                               molvane::ConfigRowReader::Shown(*it));
            return;
        }
        boosters.emplace_back(*kind, count);
    }
    out = std::move(boosters);
}

bool ReadWhole(const nlohmann::ordered_json& value, int32_t& out) {
    // The number must be written as an integer: 3 passes, 3.0 does not. The range is checked in 64
    // bits before narrowing, so 2147483647 passes and 2147483648 is refused instead of wrapping.
    // The output is written only on success.
    if (!value.is_number_integer()) return false;
    const int64_t n = value.get<int64_t>();
    if (n < 0 || n > INT32_MAX) return false;
    out = static_cast<int32_t>(n);
    return true;
}

void ReadIds(molvane::ConfigRowReader& reader, const nlohmann::ordered_json& reward, const char* name,
             std::vector<int32_t>& out) {
    auto it = reward.find(name);
    // A list that is absent or null is no error; the bundle just has none of these.
    if (it == reward.end() || it->is_null()) return;
    const std::string field = std::string("reward.") + name;
    if (!it->is_array()) {
        reader.Fail(field, "expected a list of ids, got " + molvane::ConfigRowReader::Shown(*it));
        return;
    }
    std::vector<int32_t> ids;
    for (const auto& element : *it) {
        int32_t id = 0;
        if (!ReadWhole(element, id)) {
            reader.Fail(field,
                        "expected whole numbers from 0, got " + molvane::ConfigRowReader::Shown(element));
            return;
        }
        ids.push_back(id);
    }
    out = std::move(ids);
}

void ReadReward(molvane::ConfigRowReader& reader, IAPReward& reward) {
    const nlohmann::ordered_json* value = reader.Member("reward");
    if (value == nullptr) return;
    if (!value->is_object()) {
        reader.Fail("reward", "expected a bundle, got " + molvane::ConfigRowReader::Shown(*value));
        return;
    }
    auto coin = value->find("coin");
    if (coin != value->end() && !coin->is_null() && !ReadWhole(*coin, reward.coin))
        reader.Fail("reward.coin",
                    "expected a whole number from 0, got " + molvane::ConfigRowReader::Shown(*coin));
    auto boosters = value->find("boosters");
    // Each later part is read only while the reader is still Ok, so the first bad part ends the
    // reading of the bundle.
    if (reader.Ok() && boosters != value->end() && !boosters->is_null())
        ReadBoosters(reader, *boosters, reward.boosters);
    if (reader.Ok()) ReadIds(reader, *value, "skins", reward.skins);
    if (reader.Ok()) ReadIds(reader, *value, "shelfs", reward.shelfs);
    if (reader.Ok()) ReadIds(reader, *value, "backgrounds", reward.backgrounds);
}

}  // namespace

void ReadConfigRow(molvane::ConfigRowReader& reader, IAPData& row) {
    reader.Field("id", row.id);
    // Checked only while the reader is Ok, so an id that already failed to read is not reported
    // again as empty.
    if (reader.Ok() && row.id.empty()) reader.Fail("id", "must not be empty");
    reader.Field("androidProductId", row.androidProductId);
    reader.Field("iosProductId", row.iosProductId);
    reader.Enum("productType", row.productType);
    reader.Field("defaultPrice", row.defaultPrice);
    // Written as a negation so that a NaN would fail too; a plain "below 0" test would let it
    // through.
    if (reader.Ok() && !(row.defaultPrice >= 0)) reader.Fail("defaultPrice", "must be 0 or more");
    ReadReward(reader, row.reward);
    reader.Field("sprFrameTitle", row.sprFrameTitle);
    reader.Field("sprFrameBg", row.sprFrameBg);
    reader.Field("sprIcon", row.sprIcon);
    reader.Field("txtTitle", row.txtTitle);
    reader.Field("haveTime", row.haveTime);
    reader.Field("time", row.time);
}

bool IAPConfigSO::LoadTable(std::string_view path) {
    if (!Load(path)) return false;
    std::set<std::string> seen;
    std::vector<IAPData> kept;
    kept.reserve(_datas.size());
    for (IAPData& row : _datas) {
        // The insert fails for an id seen before, so ids A, B, A keep the first two rows.
        if (!seen.insert(row.id).second) {
            engine::Log::Error("[Config] " + std::string(path) + ": product \"" + row.id +
                               "\" is given twice; the later row is left out");
            continue;
        }
        // Moving the row out is fine here, since its id was copied into the set and the old list
        // is replaced below.
        kept.push_back(std::move(row));
    }
    _datas = std::move(kept);
    return true;
}

const IAPData* IAPConfigSO::Get(const std::string& id) const {
    for (const IAPData& row : _datas)
        if (row.id == id) return &row;
    return nullptr;
}

// Not const, because the store layer writes the localized price into these same records.
std::vector<Velmora::Libs::IAPProductSO*> IAPConfigSO::Catalogue() {
    std::vector<Velmora::Libs::IAPProductSO*> products;
    products.reserve(_datas.size());
    for (IAPData& row : _datas) products.push_back(&row);
    return products;
}
