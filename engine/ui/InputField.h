#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Graphic;

// A one-line text entry. A click focuses it; while focused it takes the typed text (injected by the
// backend or a test through InjectText), Backspace removes the last character, Return or Escape or a
// press elsewhere ends the edit (onEndEdit). characterLimit counts UTF-16 units (0: no limit). The
// text is always shown as plain text, never as markup. The placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    InputField() = default;
    InputField(const InputField& other);
    Component* CloneInto(GameObject& target) const override;

    bool WantsUpdate() const override { return true; }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& data) override;

    // Typed text for the focused field (UTF-8; '\n' ends the edit).
    static void InjectText(const std::string& utf8);
    static InputField* focusedField();

    // UTF-16 length of a UTF-8 text.
    static int Utf16Length(const std::string& utf8);

private:
    void Set(std::string value, bool notify);
    void Refresh();
    std::string Limited(std::string value) const;

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    int focusFrame_ = -1;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace engine
