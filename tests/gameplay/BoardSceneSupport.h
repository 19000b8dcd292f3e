#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/BoardLayout.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/DragManager.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/items/ItemManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/startup/GameComposition.h"
#include "tests/gameplay/BoardTestSupport.h"
#include "tests/gameplay/GameSceneSupport.h"

// A headless scene with the board's managers and camera, a board built from level texts, and
// pointer gestures at the screen points of slots, stepped with a fixed frame delta.
namespace boardtest {

class BoardScene : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BoardScene() {
        GameComposition::Settings settings;
        settings.firstLevel.reset();  // each test lays out its own board
        settings.beforeAwake = [](GameComposition::Objects& o) {
            // Enough effect players that no test reuses one: each keeps the clip it played, for Plays().
            o.sound->_sfxAudioSourceCount = 64;
            for (const char* id : {"sfx-pick-item", "sfx-drop-item", "sfx-combo-1", "sfx-combo-2"}) {
                auto so = std::make_shared<molvane::SoundSO>();
                so->identifier = id;
                so->clip = std::make_shared<engine::AudioClip>(id, 30.0f);
                o.sound->_cachedSoundSOs.push_back(so);
            }
        };
        game = GameComposition::Compose(settings);
        camera = game.camera;
        eventManager = game.events;
        gameManager = game.game;
        dragManager = game.drag;
        itemManager = game.items;
        board = engine::GameObject::Create("Board");
    }

    // Lays out the board of the two level texts and starts playing it.
    void Build(const std::string& gridMap, const std::string& items) { Build(MakeLevel(gridMap, items)); }
    void Build(LevelData level) {
        views = BoardLayout::GenerateLevel(std::move(level), board->transform());
        gameManager->SetPlaying();
        Step();
    }

    void Step(int frames = 1) { app.StepFrames(frames, kFrame); }
    void StepSeconds(float seconds) { app.RunFor(seconds, kFrame); }

    static BoardModel& Model() { return GridUnitManager::I()->Board(); }
    static std::string Board() { return Describe(Model()); }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The first theme's background behind the board, for screenshots.
    void Backdrop() {
        auto* bg = engine::GameObject::Create("Background");
        auto* renderer = bg->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::SpriteLoader::Load("Backgrounds/theme_1"));
        renderer->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
        const float h = camera->orthographicSize() * 2;
        renderer->SetSize({h * 1080.0f / 1920.0f, h});
        renderer->SetSortingOrder(-100);
        bg->transform()->SetPosition(
            {camera->transform()->position().x, camera->transform()->position().y, 5});
    }
    GridCellView* Front(int unit, int slot) const { return views[unit]->gridCells[slot]; }
    GridCellView* Preview(int unit, int slot) const { return views[unit]->nextGridCells[slot]; }
    engine::Vector2 FrontPoint(int unit, int slot) const {
        return ScreenOf(Front(unit, slot)->transform()->position());
    }
    engine::Vector2 PreviewPoint(int unit, int slot) const {
        return ScreenOf(Preview(unit, slot)->transform()->position());
    }

    void Press(engine::Vector2 p) {
        engine::Input::InjectPointerDown(p);
        Step();
    }
    void MoveTo(engine::Vector2 p) {
        engine::Input::InjectPointerMove(p);
        Step();
    }
    void Release(engine::Vector2 p) {
        engine::Input::InjectPointerUp(p);
        Step();
    }
    // Press, a few moves on the way, release.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        Press(from);
        for (int i = 1; i <= 3; ++i) {
            const float t = static_cast<float>(i) / 3;
            MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        Release(to);
    }
    void DragSlot(int fromUnit, int fromSlot, int toUnit, int toSlot) {
        Drag(FrontPoint(fromUnit, fromSlot), FrontPoint(toUnit, toSlot));
    }

    // How often the sound has been started so far (its clips last 30 s, so no player is reused).
    static uint64_t Plays(const std::string& id) {
        uint64_t plays = 0;
        for (const engine::AudioSource* source : molvane::SoundManager::I()->SfxSources()) {
            if (source->clip() && source->clip()->name() == id) plays += source->playCount();
        }
        return plays;
    }

    ShippedGameData data;
    engine::Application app;
    GameComposition::Objects game;
    engine::Camera* camera = nullptr;
    EventManager* eventManager = nullptr;
    GameManager* gameManager = nullptr;
    DragManager* dragManager = nullptr;
    ItemManager* itemManager = nullptr;
    engine::GameObject* board = nullptr;
    std::vector<GridUnitView*> views;
};

}  // namespace boardtest
