#pragma once

#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// The operating system's alert dialog. In the window it is SDL's message box over the game's window
// and waits for the player's press; headless (no window registered) nothing is shown, the dialog is
// logged, and the press is the one the headless setting names.
class SystemDialog {
public:
    // The index of the button pressed (0 for the first); nothing for a dialog without buttons.
    static std::optional<int> Show(const std::string& title, const std::string& message,
                                   const std::vector<std::string>& buttons);

    // The window dialogs are shown over; the desktop backend registers its window while it is open.
    static void SetWindow(SDL_Window* window);
    static bool HasWindow();

    // Headless: the button that counts as pressed. kLastButton (the default) presses the last one,
    // the "no" of a confirmation; an index beyond the buttons presses the last.
    static constexpr int kLastButton = -1;
    static void SetHeadlessButton(int index);
    static int HeadlessButton();
};

}  // namespace engine
