#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Image;
class GameObject;

// A choice among options (text and picture). The caption shows the chosen option; a click opens a
// list of the options below the control (above it when there is no room below, and always within
// the screen), over everything else, with a full-screen blocker that closes it; choosing an option
// sets the value (onValueChanged when it changes) and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        const Sprite* image = nullptr;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);
    Component* CloneInto(GameObject& target) const override;
    void OnDisable() override;

    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<OptionData>& options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i);
    // Height of one row of the open list, in reference pixels.
    float itemHeight() const { return itemHeight_; }
    void SetItemHeight(float h) { itemHeight_ = h; }

    // How the open list looks: by default a plain white column of black texts. A sprite with a
    // nine-slice border is drawn sliced.
    struct ListStyle {
        const Sprite* panel = nullptr;
        Color panelColor = Color::White();
        const Sprite* item = nullptr;
        Color itemColor = Color::White();
        Color selectedColor{0.85f, 0.9f, 1, 1};
        Color textColor = Color::Black();
        float fontSize = 0;  // 0: the text's default
        int columns = 1;
        float padding = 0;    // around the items, inside the panel
        float spacing = 0;    // between the items
        Vector2 imageSize{};  // each option's picture at the left of its item; none when zero
    };
    const ListStyle& listStyle() const { return listStyle_; }
    void SetListStyle(ListStyle style) { listStyle_ = std::move(style); }

    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(blocker_); }
    // The object holding the open list's rows (one child per option), or null.
    GameObject* list() const { return list_.get(); }

    UIEvent<int>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& data) override;

private:
    void Set(int v, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    Ref<GameObject> blocker_;
    Ref<GameObject> list_;
    float itemHeight_ = 80;
    ListStyle listStyle_;
    UIEvent<int> onValueChanged_;
};

}  // namespace engine
