/*
 * Turns item and skin ids into sprites and keeps the list of which skin is applied to which item.
 * Item pictures come from the configured table, which Init must have loaded, and skin pictures
 * from a separate map of paths. Text ids are parsed to a number and turned back into text for the
 * lookup, so both forms of a call find the same entry.
 */
#include "gameplay/board/ItemManager.h"

#include <charconv>

#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"

namespace {

// The whole text as a decimal integer, or nothing.
bool ParseId(const std::string& text, int& id) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    // Parsing must reach the end of the text: "12" passes, while "12a" stops at the letter and is
    // refused.
    return ec == std::errc() && ptr == end;
}

}  // namespace

void ItemManager::Init() {
    // Loaded rows make later calls do nothing; after a failed read the table is still empty, so
    // another call tries again.
    if (!_itemConfig.Datas().empty()) return;
    const auto text = engine::Resources::LoadText(ITEM_CONFIG_PATH);
    if (!text) return;  // Resources has logged the missing file
    _itemConfig.LoadFromText(*text, ITEM_CONFIG_PATH);
}

const engine::Sprite* ItemManager::LoadItemSprite(int id, bool isUnknown) const {
    const ItemData* row = _itemConfig.GetItemData(std::to_string(id));
    if (!row) return nullptr;
    const std::string& path = isUnknown ? row->unknownSpritePath : row->spritePath;
    return engine::SpriteLoader::Load(path);
}

const engine::Sprite* ItemManager::LoadItemSprite(const std::string& str, bool isUnknown) const {
    int id = 0;
    if (!ParseId(str, id)) return nullptr;
    return LoadItemSprite(id, isUnknown);
}

const engine::Sprite* ItemManager::LoadItemSkinSprite(const std::string& str, bool /*isUnknown*/) const {
    int id = 0;
    if (!ParseId(str, id)) return nullptr;
    return LoadItemSkinSprite(id, false);
}

const engine::Sprite* ItemManager::LoadItemSkinSprite(int id, bool /*isUnknown*/) const {
    // The key is the plain decimal form, so a path stored under "007" is not found for id 7.
    auto it = _skinSpritePaths.find(std::to_string(id));
    if (it == _skinSpritePaths.end()) return nullptr;
    return engine::SpriteLoader::Load(it->second);
}

std::pair<bool, std::string> ItemManager::IsItemAlreadyUseSkin(const std::string& itemId) const {
    for (const auto& [skin, item] : _saveData.selectedSkins) {
        if (item == itemId) return {true, skin};
    }
    return {false, std::string()};
}

void ItemManager::ChangeItemSkin(const std::string& skinId, const std::string& itemId) {
    for (auto& [skin, item] : _saveData.selectedSkins) {
        // A known skin keeps its place in the list, which matters because IsItemAlreadyUseSkin
        // reports the earliest skin naming an item.
        if (skin == skinId) {
            item = itemId;
            return;
        }
    }
    _saveData.selectedSkins.emplace_back(skinId, itemId);
}

void ItemManager::RemoveItemSkin(const std::string& skinId) {
    auto& skins = _saveData.selectedSkins;
    for (auto it = skins.begin(); it != skins.end(); ++it) {
        if (it->first == skinId) {
            skins.erase(it);
            return;
        }
    }
}

void ItemManager::SetSkinSpritePath(const std::string& skinId, std::string spritePath) {
    _skinSpritePaths[skinId] = std::move(spritePath);
}
