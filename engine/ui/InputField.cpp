/*
 * Edits one line of UTF-8 text for whichever field holds the focus. InjectText collects typed
 * bytes in a buffer shared by all fields, and the focused field's Update takes them, filters them
 * and passes the result to Set. Set applies the limit, refreshes the visible components and raises
 * onValueChanged. A single shared reference names the focused field, so activating one field first
 * ends the edit in another.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::string& Pending() {
    static std::string pending;
    return pending;
}
Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}
// Byte length of the UTF-8 sequence that starts with `c`.
size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation or invalid byte counts as one character, so the loops that use this
    // length always advance.
    return 1;
}
}  // namespace

// Copies only the text and the limit besides the base. The component references, the focus and the
// event listeners start out fresh in the copy.
InputField::InputField(const InputField& other)
    : Selectable(other), text_(other.text_), characterLimit_(other.characterLimit_) {}

Component* InputField::CloneInto(GameObject& target) const {
    return target.AddComponentCopy(*this);
}

int InputField::Utf16Length(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len = SequenceLength(static_cast<unsigned char>(s[i]));
        // Four-byte sequences lie outside the basic plane and take a surrogate pair in UTF-16;
        // shorter ones take one unit.
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

std::string InputField::Limited(std::string value) const {
    if (characterLimit_ <= 0) return value;
    int units = 0;
    size_t i = 0;
    while (i < value.size()) {
        size_t len = SequenceLength(static_cast<unsigned char>(value[i]));
        int u = len == 4 ? 2 : 1;
        if (units + u > characterLimit_) break;
        units += u;
        i += len;
    }
    // A sequence cut off at the end of the text can carry i past the size, and resize would then
    // append null bytes.
    value.resize(std::min(i, value.size()));
    return value;
}

void InputField::SetCharacterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    // Passes the current text through Set again, so a lower limit shortens it at once and
    // listeners hear of it.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    if (t) t->SetRichText(false);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    Refresh();
}

void InputField::Set(std::string value, bool notify) {
    value = Limited(std::move(value));
    // Unchanged text raises no event, but the components are still brought up to date.
    if (value == text_) {
        Refresh();
        return;
    }
    text_ = std::move(value);
    Refresh();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) {
        t->SetRichText(false);
        t->SetText(text_);
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The other field ends its edit, and raises onEndEdit, before this one takes the focus.
    if (InputField* other = Focused().get(); other && other != this) other->DeactivateInputField();
    Focused() = Ref<InputField>(this);
    focused_ = true;
    focusFrame_ = Time::frameCount();
    // Text typed before the focus arrived must not end up in this field.
    Pending().clear();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event is raised, so a listener that deactivates the field again returns
    // at once and onEndEdit is not repeated.
    focused_ = false;
    if (Focused().get() == this) Focused().reset();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Only drops the shared reference; no event is raised here.
    if (Focused().get() == this) Focused().reset();
}

void InputField::InjectText(const std::string& utf8) {
    Pending() += utf8;
}

InputField* InputField::focusedField() {
    return Focused().get();
}

void InputField::Update() {
    if (!focused_) return;
    // A press that lands elsewhere ends the edit.
    if (Input::GetMouseButtonDown(0) && focusFrame_ != Time::frameCount()) {
        GameObject* pressed = nullptr;
        if (auto hit = EventSystem::RaycastUI(Vector2(Input::mousePosition()))) pressed = hit->gameObject;
        bool onSelf = false;
        // Climbs the parents, so a hit on a child such as the text counts as a hit on the field.
        for (GameObject* g = pressed; g; g = g->parent())
            if (g == gameObject()) onSelf = true;
        if (!onSelf) {
            DeactivateInputField();
            return;
        }
    }
    std::string typed = std::move(Pending());
    Pending().clear();
    std::string next = text_;
    bool end = false;
    for (size_t i = 0; i < typed.size();) {
        size_t len = SequenceLength(static_cast<unsigned char>(typed[i]));
        std::string ch = typed.substr(i, len);
        i += len;
        if (ch == "\n" || ch == "\r") {
            end = true;
            // Anything typed after the line break in this batch is dropped.
            break;
        }
        if (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F) continue;  // control characters
        std::string candidate = next + ch;
        // Skips just the character that does not fit, so a narrower one can still follow: with a
        // limit of 2, "a", a four-byte emoji and "b" leave "ab".
        if (characterLimit_ > 0 && Utf16Length(candidate) > characterLimit_) continue;
        next = std::move(candidate);
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        // Steps back over continuation bytes to the lead byte, so a whole character is removed:
        // for the bytes C3 A9 the cut lands on C3.
        size_t cut = next.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
        next.resize(cut);
    }
    // Stored before the edit ends, so onValueChanged comes before onEndEdit and the latter carries
    // the final text.
    if (next != text_) Set(next, true);
    if (end || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape))
        DeactivateInputField();
}

}  // namespace engine
