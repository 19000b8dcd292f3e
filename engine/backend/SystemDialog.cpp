/*
 * Shows a message box over the registered window, or answers from a stored setting when there is
 * none. The window and the setting live in one process-wide state that the setters change and Show
 * reads on each call. A message box that fails to open takes the same route as having no window,
 * so a dialog with at least one button always yields a valid index.
 */
#include "engine/backend/SystemDialog.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    SDL_Window* window = nullptr;
    int headlessButton = SystemDialog::kLastButton;
};

// Built on first use, so it is ready even when a setter is called during static initialisation.
State& state() {
    static State s;
    return s;
}

std::string Describe(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons) {
    std::string text = "[SystemDialog] " + title + " - " + message + " [";
    for (size_t i = 0; i < buttons.size(); ++i) text += (i ? " | " : "") + buttons[i];
    return text + "]";
}

}  // namespace

void SystemDialog::SetWindow(SDL_Window* window) {
    state().window = window;
}

bool SystemDialog::HasWindow() {
    return state().window != nullptr;
}

void SystemDialog::SetHeadlessButton(int index) {
    // Any negative index is stored as kLastButton, so HeadlessButton() may return a different
    // value from the one passed in.
    state().headlessButton = index < 0 ? kLastButton : index;
}

int SystemDialog::HeadlessButton() {
    return state().headlessButton;
}

std::optional<int> SystemDialog::Show(const std::string& title, const std::string& message,
                                      const std::vector<std::string>& buttons) {
    if (buttons.empty()) return std::nullopt;
    const int last = static_cast<int>(buttons.size()) - 1;
    if (SDL_Window* window = state().window) {
        // SDL gets plain pointers into the caller's strings and this vector, so both must stay
        // unchanged until SDL_ShowMessageBox returns.
        std::vector<SDL_MessageBoxButtonData> data(buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            data[i].flags = 0;
            data[i].buttonid = static_cast<int>(i);
            data[i].text = buttons[i].c_str();
        }
        // Return presses the first button and Escape the last. A lone button is both, which is why
        // the flags are combined with |= and not assigned.
        data[0].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        data[static_cast<size_t>(last)].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        SDL_MessageBoxData box{};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = window;
        box.title = title.c_str();
        box.message = message.c_str();
        box.numbuttons = static_cast<int>(data.size());
        box.buttons = data.data();
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) == 0) {
            // Closing the box without a button counts as its escape button.
            return pressed >= 0 && pressed <= last ? pressed : last;
        }
        Log::Warning(std::string("[SystemDialog] The message box could not be shown: ") + SDL_GetError());
    }
    Log::Info(Describe(title, message, buttons));
    const int chosen = state().headlessButton;
    // With two buttons, last is 1: a setting of 0 gives 0, while kLastButton or 5 gives 1.
    return chosen == kLastButton || chosen > last ? last : chosen;
}

}  // namespace engine
