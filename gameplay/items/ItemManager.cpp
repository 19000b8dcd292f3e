/*
 * Chooses the picture an item or a skin is drawn with, and keeps the player's skin record: a map
 * from skin id to item id and a list of unlocked skins. Pictures are found through the tables that
 * Init fills, though a path set by hand for a skin wins over its table row. Buying checks the row
 * and the coins, pays through UserData and then unlocks; applying and removing edit the map, raise
 * an event and mark the record changed. Ids are text in the tables and the record, so numeric ids
 * are turned into text for a lookup.
 */
#include "gameplay/items/ItemManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "gameplay/profile/UserData.h"

namespace {

// The whole text as a decimal integer, or nothing.
bool ParseId(const std::string& text, int& id) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so "12a" leaves 12 in id and
    // still fails, because ptr is short of the end. A number too large for int fails through ec.
    // Callers must use id only after a true result.
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    return ec == std::errc() && ptr == end;
}

}  // namespace

ItemManager::ItemManager() : SaveableRecord("ItemManager") {}

void ItemManager::Init() {
    if (_itemConfig.Datas().empty()) {
        const auto text = engine::Resources::LoadText(ITEM_CONFIG_PATH);
        // Resources has logged a missing file
        if (text) _itemConfig.LoadFromText(*text, ITEM_CONFIG_PATH);
    }
    if (_matchConfig.Datas().empty()) _matchConfig.Load(ItemMatchConfigSO::PATH);
    _matchConfig.Init();
    if (_skinConfig.Datas().empty()) _skinConfig.Load(ItemSkinConfigSO::PATH);
    _skinConfig.Init();
    // Needs the skin table filled above, and checks the selections the record holds at this
    // moment.
    DropSkinsWithoutRow();
}

void ItemManager::DropSkinsWithoutRow() {
    // A skin that the table no longer has cannot be drawn: its item goes back to its own picture.
    std::vector<std::string> gone;
    // The ids are gathered first and erased afterwards, because erasing would change the map while
    // it is being walked. A skin with a path set by hand stays selected even without a table row.
    for (const auto& [skin, item] : _saveData.selectedSkins.Entries())
        if (!_skinConfig.GetItemSkinData(skin) && !_skinSpritePaths.count(skin)) gone.push_back(skin);
    for (const std::string& skin : gone) {
        engine::Log::Warning("[ItemManager] Skin " + skin +
                             " is not in the skin table; its item shows its own picture");
        _saveData.selectedSkins.Erase(skin);
        MarkDataChanged();
    }
}

void ItemManager::SetData(const std::string& data) {
    SaveableRecord::SetData(data);
    if (data.empty()) MarkDataChanged();
}

const engine::Sprite* ItemManager::LoadItemSprite(int id, bool isUnknown) const {
    const ItemData* row = _itemConfig.GetItemData(std::to_string(id));
    if (!row) return nullptr;
    const std::string& path = isUnknown ? row->unknownSpritePath : row->spritePath;
    return engine::SpriteLoader::Load(path);
}

const engine::Sprite* ItemManager::LoadItemSprite(const std::string& str, bool isUnknown) const {
    int id = 0;
    // Text goes through the number form, so "05" becomes 5 and finds the row with id "5".
    if (!ParseId(str, id)) return nullptr;
    return LoadItemSprite(id, isUnknown);
}

const engine::Sprite* ItemManager::LoadItemSkinSprite(const std::string& str, bool /*isUnknown*/) const {
    int id = 0;
    if (!ParseId(str, id)) return nullptr;
    return LoadItemSkinSprite(id, false);
}

const engine::Sprite* ItemManager::LoadItemSkinSprite(int id, bool /*isUnknown*/) const {
    const std::string key = std::to_string(id);
    // The path set by hand is tried first, so such a skin needs no table row to be drawn.
    if (auto it = _skinSpritePaths.find(key); it != _skinSpritePaths.end())
        return engine::SpriteLoader::Load(it->second);
    const ItemSkinData* row = _skinConfig.GetItemSkinData(key);
    return row ? engine::SpriteLoader::Load(row->spritePath) : nullptr;
}

std::pair<bool, std::string> ItemManager::IsItemAlreadyUseSkin(const std::string& itemId) const {
    // The map is keyed by skin, so finding the skin of an item means walking the entries and
    // comparing their values.
    for (const auto& [skin, item] : _saveData.selectedSkins.Entries()) {
        if (item == itemId) return {true, skin};
    }
    return {false, std::string()};
}

std::string ItemManager::GetSkinCurUsingItem(const std::string& skinId) const {
    const std::string* item = _saveData.selectedSkins.Find(skinId);
    return item ? *item : std::string();
}

void ItemManager::UseItemSkin(const std::string& skinId, const std::string& itemId) {
    // The returned skin id is a copy, so it stays valid after RemoveItemSkin erases the entry it
    // came from.
    const auto [wears, current] = IsItemAlreadyUseSkin(itemId);
    // The old skin comes off first, so the item does not end up under two skins. Swapping skin 3
    // for skin 5 therefore raises OnSelectedSkinChanged twice: once for the removal and once for
    // the new choice.
    if (wears) {
        RemoveItemSkin(current);
        if (current == skinId) return;
    }
    ChangeItemSkin(skinId, itemId);
}

void ItemManager::ChangeItemSkin(const std::string& skinId, const std::string& itemId) {
    // The entry is keyed by skin, so a new item replaces the one the skin was on. Another skin
    // already on that item is not taken off here; UseItemSkin does that first.
    _saveData.selectedSkins.Set(skinId, itemId);
    OnSelectedSkinChanged.Invoke();
    MarkDataChanged();
}

void ItemManager::RemoveItemSkin(const std::string& skinId) {
    _saveData.selectedSkins.Erase(skinId);
    OnSelectedSkinChanged.Invoke();
    MarkDataChanged();
}

bool ItemManager::CanUnlockSkin(const std::string& skinId) const {
    const ItemSkinData* row = _skinConfig.GetItemSkinData(skinId);
    const UserData* user = UserData::I();
    return row && user && row->buyPrice <= static_cast<float>(user->Coin());
}

bool ItemManager::BuySkin(const std::string& id) {
    const ItemSkinData* row = _skinConfig.GetItemSkinData(id);
    UserData* user = UserData::I();
    if (!row || !user || IsSkinUnlocked(id) || !CanUnlockSkin(id)) {
        engine::Log::Warning("[ItemManager] Skin " + id + " cannot be bought");
        return false;
    }
    // The cast drops the fraction, so a price of 99.5 is charged as 99. The skin is unlocked only
    // after SpendCoin succeeds; a refusal leaves the record as it was.
    if (!user->SpendCoin(static_cast<int32_t>(row->buyPrice), "Buy_Skin_" + id)) return false;
    UnlockSkin(id);
    return true;
}

void ItemManager::UnlockSkin(const std::string& id) {
    // Keeps each id in the list once, and spares listeners a second event for the same skin.
    if (IsSkinUnlocked(id)) return;
    _saveData.unlockedSkins.push_back(id);
    // The list and the flag are updated before the event, so a listener that reads them sees the
    // new skin.
    IsHaveNewSkin = true;
    OnNewSkinUnlocked.Invoke();
    MarkDataChanged();
}

bool ItemManager::IsSkinUnlocked(const std::string& skinId) const {
    for (const auto& skin : _saveData.unlockedSkins)
        if (skin == skinId) return true;
    return false;
}

void ItemManager::SetSkinSpritePath(const std::string& skinId, std::string spritePath) {
    _skinSpritePaths[skinId] = std::move(spritePath);
}

std::string ItemManager::ExportData() {
    return molvane::RecordToJson(_saveData).dump();
}

void ItemManager::ImportData(const std::string& data) {
    // Text that gives no record leaves the current one untouched; otherwise the whole record is
    // replaced, not merged.
    if (auto imported = molvane::ReadReplacementRecord<SaveData>(data, "ItemManager"))
        _saveData = std::move(*imported);
}

std::string ItemManager::GetDefaultData() {
    return molvane::RecordToJson(SaveData{}).dump();
}
