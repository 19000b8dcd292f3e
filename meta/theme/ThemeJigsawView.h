#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
struct ThemeData;

// One card of the theme tab: a locked look without pieces, the jigsaw with the pieces collected so
// far, or the owned picture with a mark on the chosen theme. Its button unlocks a complete theme
// and chooses an owned one.
class ThemeJigsawView : public engine::Component {
public:
    engine::Ref<engine::GameObject> _lockPanel;
    engine::Ref<engine::GameObject> _jigsawPanel;
    engine::Ref<engine::GameObject> _unlockPanel;
    engine::Ref<engine::GameObject> _checkmarkObject;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Button> _buttonIsNotUnlock;
    std::vector<engine::Ref<engine::Image>> _fullImages;
    std::array<engine::Ref<engine::Image>, 4> _pieceImages;

    void Init(const std::string& themeId);
    void UpdateUI();
    void UpdateCurrentSelectedTheme();
    void OnButtonClicked();
    void OnClickJigSawStroke();

    const std::string& ThemeId() const { return _id; }

    bool WantsUpdate() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _id;
    const ThemeData* _data = nullptr;
    engine::Event<>::Token _selectedToken = engine::Event<>::kNoToken;
    engine::Event<>::Token _piecesToken = engine::Event<>::kNoToken;
};
