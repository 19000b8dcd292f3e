/*
 * Drives the sign-in dialog as a player would, with injected taps and text, and checks what the
 * prompt answers. Ask opens the dialog through the prompt, steps one frame and looks the view up
 * in the manager, which sets popup for Tap and Type to work on, so it has to come first. The
 * prompt's callback records the last answer and counts the answers, which shows both what was
 * answered and that it was answered once.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "platform/backend/AccountNamePopup.h"

using namespace engine;
using platform::AccountNamePopup;
using platform::PopupAccountNamePrompt;

namespace {

// The sign-in dialog in the view manager's popup layer, driven by taps and typed text.
class AccountNamePopupTest : public ::testing::Test {
protected:
    // The manager sits on the canvas that holds the popups, and the event system turns injected
    // pointer input into clicks. The screen size is also the size of the screenshot.
    AccountNamePopupTest() {
        Screen::SetSize(1080, 1920);
        GameObject* root = GameObject::Create("UIManager");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        manager = root->AddComponent<molvane::UIManager>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void Frame() { app.Step(1.0f / 60.0f); }
    // Corners 0 and 2 are diagonal, so their average is the centre: (100, 200) and (300, 260) give
    // (200, 230). Press and release are both queued before the frame that handles them. The target
    // must have a RectTransform.
    void Tap(Component* target) {
        auto corners = dynamic_cast<RectTransform*>(target->transform())->GetWorldCorners();
        const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        Input::InjectPointerDown(centre);
        Input::InjectPointerUp(centre);
        Frame();
    }
    AccountNamePopup* Ask() {
        prompt.Ask([this](std::optional<std::string> name) {
            ++answers;
            answer = std::move(name);
        });
        Frame();
        FindPopup();
        return popup;
    }
    // Sets popup to null when the dialog is not shown, so that Ask's result can be asserted.
    void FindPopup() {
        molvane::BaseUIView* view = nullptr;
        popup = manager->IsSpecificViewShown(AccountNamePopup::ID, view)
                    ? dynamic_cast<AccountNamePopup*>(view)
                    : nullptr;
    }
    // The tap gives the field the focus first, because injected text carries no target of its own.
    void Type(const std::string& text) {
        Tap(popup->NameField());
        InputField::InjectText(text);
        Frame();
    }

    Application app;
    molvane::UIManager* manager = nullptr;
    PopupAccountNamePrompt prompt;
    AccountNamePopup* popup = nullptr;
    std::optional<std::string> answer;
    int answers = 0;
};

TEST_F(AccountNamePopupTest, ConfirmAnswersTheTypedNameOnceAndCloses) {
    ASSERT_NE(Ask(), nullptr);
    Type("alice");
    Tap(popup->ConfirmButton());
    EXPECT_EQ(answer, std::optional<std::string>("alice"));
    EXPECT_FALSE(manager->IsSpecificViewShown(AccountNamePopup::ID));
    // The handler is called directly because the dialog is already closed. The answer was given by
    // the first press, so the count must stay at 1.
    popup->OnClickConfirm();
    EXPECT_EQ(answers, 1) << "a second press after the answer does nothing";
}

TEST_F(AccountNamePopupTest, ARefusedNameKeepsTheDialogOpenWithAHint) {
    ASSERT_NE(Ask(), nullptr);
    for (const char* bad : {"", "two words", "<b>x</b>"}) {
        // SetText replaces the whole content, so each refused name is tested alone: an empty one,
        // one with a space and one with markup.
        popup->NameField()->SetText(bad);
        Tap(popup->ConfirmButton());
        EXPECT_EQ(answers, 0) << bad;
        EXPECT_FALSE(popup->HintText()->text().empty()) << bad;
        EXPECT_TRUE(manager->IsSpecificViewShown(AccountNamePopup::ID));
    }
    Tap(popup->CancelButton());
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer.has_value()) << "cancel answers no name";
}

TEST_F(AccountNamePopupTest, ReopeningStartsEmpty) {
    ASSERT_NE(Ask(), nullptr);
    Type("bob");
    Tap(popup->CancelButton());
    ASSERT_NE(Ask(), nullptr);
    // "bob" was typed before the cancel and must not come back. The cancel and the later confirm
    // make the two answers counted below.
    EXPECT_EQ(popup->NameField()->text(), "");
    Type("carol");
    Tap(popup->ConfirmButton());
    EXPECT_EQ(answer, std::optional<std::string>("carol"));
    EXPECT_EQ(answers, 2);
}

TEST_F(AccountNamePopupTest, Screenshot) {
    ASSERT_NE(Ask(), nullptr);
    Type("alice.local");
    Frame();
    DrawList frame;
    DrawRegistry::BuildFrame(frame);
    const auto file = std::filesystem::path(SHELFWISE_BINARY_DIR) / "screenshots" / "AccountNamePopup.png";
    // Checks that the image could be produced, not what it shows.
    EXPECT_TRUE(SoftwareCanvas::Screenshot(frame, {1080, 1920}, file));
}

}  // namespace
