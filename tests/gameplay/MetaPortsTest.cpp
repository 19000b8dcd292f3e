// The level builds through the shelf-skin and theme ports when something answers them, and on its
// own when nothing does: gameplay runs without the meta features.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/BoardTemplates.h"
#include "tests/gameplay/LevelSceneSupport.h"

namespace {

// Each group is a row of three places and 1 marks a shelf. Units are numbered down the columns,
// five to a column, so the third row holds units 2, 7 and 12.
constexpr const char* kMiddleRow = "0-0-0 0-0-0 1-1-1 0-0-0 0-0-0";
// Solved in two moves: the 1 of unit 2 completes unit 7 as 1-1-1, then the 2 of unit 12 completes
// unit 2 as 2-2-2.
constexpr const char* kTwoMoves = "2:1-2-2 7:0-1-1 12:0-2-0";

// Builds the shelves from their templates, as the shelf skins do, and dresses them in one picture.
class SkinnedShelves : public IShelfManager {
public:
    void Init() override {}
    GridUnitView* InstantiateShelf(EGridType kind, engine::Vector3 position,
                                   engine::Transform* parent) override {
        // Recorded first, then built by the board's own code, so the level gets real views.
        built.push_back(kind);
        return BoardLayout::InstantiateShelf(kind, position, parent);
    }
    void SetShelvesSprite() override {
        ++dressed;
        for (const auto& ref : GridUnitManager::I()->CurrentGridUnitViews)
            if (GridUnitView* view = ref.get()) view->SetSpriteRenderer(skin);
    }
    void ModifyUnlockedShelves(const std::string&) override {}

    const engine::Sprite* skin = engine::SpriteLoader::Load("Shelves/shelf_3_mid");
    std::vector<EGridType> built;
    int dressed = 0;
};

class Theme : public flowtest::FakeMeta {
public:
    std::string CurSelectedTheme() const override { return "4"; }
    // The method is const, so the list of requested ids is mutable.
    const engine::Sprite* GetThemeGameSprite(const std::string& id) const override {
        asked.push_back(id);
        return picture;
    }
    const engine::Sprite* picture = engine::SpriteLoader::Load("Backgrounds/theme_4");
    mutable std::vector<std::string> asked;
};

class MetaPortsTest : public flowtest::LevelScene {
protected:
    MetaPortsTest() {
        UseLevels({Row(1, 70, kMiddleRow, kTwoMoves)});
        SkipLessons();
        background = engine::GameObject::Create("Background")->AddComponent<engine::SpriteRenderer>();
        // Set before a test starts the level, because the build puts the theme's picture on it.
        levelManager->SetBackground(background);
    }
    ~MetaPortsTest() override {
        UnwirePort<IShelfManager>(&shelves);
        UnwirePort<IThemeManager>(&theme);
    }
    // Every shelf view of the board shows the sprite.
    static bool EveryShelfShows(const engine::Sprite* sprite) {
        // Views without a sprite are skipped and the others counted, so a board that shows no
        // shelf at all does not pass.
        int shown = 0;
        for (const auto& ref : GridUnitManager::I()->CurrentGridUnitViews) {
            const GridUnitView* view = ref.get();
            if (!view || !view->sprite) continue;
            if (view->sprite->sprite() != sprite) return false;
            ++shown;
        }
        return shown > 0;
    }

    engine::SpriteRenderer* background = nullptr;
    SkinnedShelves shelves;
    Theme theme;
};

TEST_F(MetaPortsTest, TheBuildAndTheBoxAdderGoThroughTheShelfAndThemePorts) {
    // Both ports must be answered before Start, since the build asks them.
    WirePort<IShelfManager>(&shelves);
    WirePort<IThemeManager>(&theme);
    Start(1);
    // Five rows of three: empty places are built through the port as well, not only the three
    // shelves.
    EXPECT_EQ(shelves.built.size(), 15u) << "one view per unit place";
    EXPECT_EQ(shelves.dressed, 1);
    EXPECT_TRUE(EveryShelfShows(shelves.skin));
    EXPECT_EQ(theme.asked, (std::vector<std::string>{"4"}));
    EXPECT_EQ(background->sprite(), theme.picture);

    // The fixed seed makes the choice of the empty place the same on every run.
    engine::SystemRandom random(5);
    GridUnitManager::I()->TransformRandomNoneGrid(random);
    Step();
    // The chosen place gets a new view of kind Normal, the sixteenth built, and the shelves are
    // dressed a second time.
    ASSERT_EQ(shelves.built.size(), 16u);
    EXPECT_EQ(shelves.built.back(), EGridType::Normal);
    EXPECT_EQ(shelves.dressed, 2);
    EXPECT_TRUE(EveryShelfShows(shelves.skin)) << "the new shelf wears the skin too";
}

TEST_F(MetaPortsTest, WithoutTheMetaFeaturesShelvesKeepTheirTemplatesPicture) {
    // The base scene's own fake answers the theme port, so it is taken off; the shelf port is
    // simply not wired in this test.
    UnwirePort<IThemeManager>(&fakes.meta);
    Start(1);
    const engine::Sprite* own = engine::SpriteLoader::Load(BoardTemplates::DEFAULT_SHELF_SPRITE);
    EXPECT_TRUE(EveryShelfShows(own));
    engine::SystemRandom random(5);
    GridUnitManager::I()->TransformRandomNoneGrid(random);
    Step();
    EXPECT_TRUE(EveryShelfShows(own));
    // The new shelf takes the place of the empty one, so the board still has 15 views.
    EXPECT_EQ(GridUnitManager::I()->CurrentGridUnitViews.size(), 15u);
    EXPECT_EQ(gameManager->CurGameState.Value(), EGameState::Playing);
}

}  // namespace
