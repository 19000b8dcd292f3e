// The pictures and sounds the game ships: every sound the code or the sound table names plays from a
// real file, and every item of the item table has its own picture and its own hidden picture.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/sound/SoundSO.h"
#include "gameplay/board/BoardTemplates.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/ItemConfigSO.h"
#include "gameplay/items/ItemManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(SHELFWISE_SOURCE_DIR) / "data";

// Reads the shipped data folder for the length of a test.
class ShippedArt : public testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::Resources::DataRoot();
        engine::Resources::SetDataRoot(kData);
        engine::AudioClip::ClearCache();
    }
    void TearDown() override {
        engine::AudioClip::ClearCache();
        engine::Resources::SetDataRoot(previous_);
    }

    static std::string ReadFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    ItemConfigSO LoadItems() {
        ItemConfigSO items;
        const auto text = engine::Resources::LoadText(ItemManager::ITEM_CONFIG_PATH);
        EXPECT_TRUE(text.has_value());
        EXPECT_TRUE(items.LoadFromText(text.value_or(""), "ItemConfig.json"));
        EXPECT_TRUE(items.Refusals().empty());
        return items;
    }

    // The sprite at `path`, failing the test when it is drawn as a placeholder.
    static const engine::Sprite* RealSprite(const std::string& path) {
        engine::LogCapture log;  // the loader logs a line for a missing picture; the check says more
        const engine::Sprite* sprite = engine::SpriteLoader::Load(path);
        EXPECT_NE(sprite, nullptr) << path;
        if (sprite) {
            EXPECT_FALSE(sprite->isPlaceholder()) << "no picture data/" << path << ".png";
        }
        return sprite;
    }

private:
    fs::path previous_;
};

struct SoundCase {
    const char* id;
    bool music;
};

// Every sound id of Define. A new id belongs here as well as in the table.
const SoundCase kDefineSounds[] = {
    {Define::SoundName::BGM_SUMMER_BEACH, true},   {Define::SoundName::BGM_GAMEPLAY, true},
    {Define::SoundName::SFX_PICK_ITEM, false},     {Define::SoundName::SFX_DROP_ITEM, false},
    {Define::SoundName::SFX_COMBO_1, false},       {Define::SoundName::SFX_COMBO_2, false},
    {Define::SoundName::SFX_COMBO_3, false},       {Define::SoundName::SFX_COMBO_4, false},
    {Define::SoundName::SFX_COMBO_5, false},       {Define::SoundName::SFX_TIME_TICK, false},
    {Define::SoundName::SFX_STAR_COLLECT, false},  {Define::SoundName::SFX_STAR_GET, false},
    {Define::SoundName::SFX_BUTTON_CLICK, false},  {Define::SoundName::SFX_WIN, false},
    {Define::SoundName::SFX_LOSE, false},          {Define::SoundName::SFX_FREEZE, false},
    {Define::SoundName::SFX_STRIKE, false},        {Define::SoundName::SFX_TRANSFORMATION, false},
    {Define::SoundName::SFX_EARTHQUAKE, false},    {Define::SoundName::SFX_TRUMPET, false},
    {Define::SoundName::SFX_REWARD, false},        {Define::SoundName::SFX_CHEST_PROGRESS, false},
    {Define::SoundName::SFX_CHEST_OPEN, false},    {Define::SoundName::SFX_SPIN_WHEEL, false},
    {Define::SoundName::SFX_SPIN_REWARD, false},   {Define::SoundName::SFX_SPINNING_WHEEL, false},
    {Define::SoundName::SFX_SPIN_WHEEL_TICK, false},
};

// A music loop is long enough not to tire at once; an effect is short enough to follow the action.
void ExpectPlayableLength(const engine::AudioClip& clip, bool music) {
    EXPECT_FALSE(clip.IsSilent()) << "no readable file data/Sounds/" << clip.name() << ".wav or .ogg";
    if (music) {
        EXPECT_GE(clip.length(), 10.0f) << clip.name();
        EXPECT_LE(clip.length(), 60.0f) << clip.name();
    } else {
        EXPECT_GT(clip.length(), 0.0f) << clip.name();
        EXPECT_LE(clip.length(), 4.0f) << clip.name();
    }
}

TEST_F(ShippedArt, EverySoundIdOfTheCodePlaysFromAFileThroughTheTable) {
    engine::LogCapture log;
    const auto text = engine::Resources::LoadText("Configs/SoundConfig");
    ASSERT_TRUE(text.has_value());
    std::map<std::string, std::shared_ptr<molvane::SoundSO>> byId;
    for (const auto& row : molvane::LoadSoundTable(*text, "Configs/SoundConfig.json"))
        if (row) byId[row->identifier] = row;
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;

    for (const SoundCase& sound : kDefineSounds) {
        SCOPED_TRACE(sound.id);
        auto it = byId.find(sound.id);
        ASSERT_NE(it, byId.end()) << "the sound table has no row for it";
        ASSERT_TRUE(it->second->clip);
        ExpectPlayableLength(*it->second->clip, sound.music);
        // The file is also found by the id itself, as a clip loaded without the table is.
        auto direct = engine::AudioClip::Load(sound.id);
        ASSERT_TRUE(direct);
        EXPECT_FALSE(direct->IsSilent());
    }
}

TEST_F(ShippedArt, EveryRowOfTheSoundTablePlaysFromAFile) {
    const auto text = engine::Resources::LoadText("Configs/SoundConfig");
    ASSERT_TRUE(text.has_value());
    const auto rows = molvane::LoadSoundTable(*text, "Configs/SoundConfig.json");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_TRUE(row);
        SCOPED_TRACE(row->identifier);
        ASSERT_TRUE(row->clip);
        ExpectPlayableLength(*row->clip, row->identifier.rfind("bgm-", 0) == 0);
    }
}

TEST_F(ShippedArt, EveryItemHasItsOwnPictureAndHiddenPicture) {
    const ItemConfigSO items = LoadItems();
    ASSERT_FALSE(items.Datas().empty());
    // Hidden items of one level never share a hidden picture, so a picture shared by two kinds
    // would quietly allow fewer hidden items; the contents must differ, not only the paths.
    std::map<std::string, std::string> owners;
    for (const ItemData& item : items.Datas()) {
        SCOPED_TRACE("item " + item.id);
        for (const std::string& path : {item.spritePath, item.unknownSpritePath}) {
            const engine::Sprite* sprite = RealSprite(path);
            if (!sprite || sprite->isPlaceholder()) continue;
            // Items share the slot's scale: one size for every kind.
            EXPECT_EQ(sprite->pixelSize().x, 100) << path;
            EXPECT_EQ(sprite->pixelSize().y, 100) << path;
            const std::string bytes = ReadFile(kData / (path + ".png"));
            auto [it, fresh] = owners.emplace(bytes, path);
            EXPECT_TRUE(fresh) << path << " is the same picture as " << it->second;
        }
    }
}

TEST_F(ShippedArt, DefaultShelfPictureHasTheShelfSizeSoItIsNotStretched) {
    const engine::Sprite* shelf = RealSprite(BoardTemplates::DEFAULT_SHELF_SPRITE);
    ASSERT_TRUE(shelf && !shelf->isPlaceholder());
    EXPECT_FLOAT_EQ(shelf->boundsSize().x, BoardTemplates::kShelfSize.x);
    EXPECT_FLOAT_EQ(shelf->boundsSize().y, BoardTemplates::kShelfSize.y);
}

}  // namespace
