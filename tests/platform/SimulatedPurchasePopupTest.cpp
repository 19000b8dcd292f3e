/*
 * Takes purchases through the store with a prompt that opens a dialog, and answers it with
 * injected taps as a player would. Buy starts a purchase and leaves it open, the next frame shows
 * the dialog, and the tap's own frame brings the result. The tests then look at the result, the
 * wallet or effects, the ledger and the spinner, which together tell whether the purchase was
 * settled.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestSupport.h"
#include "engine/app/Screen.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "platform/store/SimulatedPurchasePopup.h"
#include "tests/foundation/SaveTestSupport.h"

using namespace engine;
using namespace storetest;
using platform::SimulatedPurchasePopup;

namespace {

// A purchase in the window: the payment spinner, the local store's labelled dialog above it, and
// the player's tap on Buy or Cancel.
class SimulatedPurchase : public ::testing::Test {
protected:
    SimulatedPurchase()
        : game(folder.path(), kCatalogue, std::make_shared<platform::PopupPurchasePrompt>(), [this] {
              Screen::SetSize(1080, 1920);
              GameObject* root = GameObject::Create("UIManager");
              root->AddComponent<Canvas>();
              root->AddComponent<CanvasScaler>();
              manager = root->AddComponent<molvane::UIManager>();
              GameObject::Create("EventSystem")->AddComponent<EventSystem>();
          }) {}

    void Tap(Component* target) {
        // The corners are needed from a RectTransform, so the target must be a UI element; a plain
        // transform would make this cast null.
        auto corners = dynamic_cast<RectTransform*>(target->transform())->GetWorldCorners();
        const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        Input::InjectPointerDown(centre);
        Input::InjectPointerUp(centre);
        game.Frame();
    }
    SimulatedPurchasePopup* Dialog() {
        molvane::BaseUIView* view = nullptr;
        // The manager fills in the view that is shown. When the dialog is closed the answer is
        // nullptr, which the tests assert against before tapping.
        return manager->IsSpecificViewShown(SimulatedPurchasePopup::ID, view)
                   ? dynamic_cast<SimulatedPurchasePopup*>(view)
                   : nullptr;
    }
    bool SpinnerShown() const { return manager->IsSpecificViewShown(Define::UIName::LOADING_PAYMENT_UI); }

    // Members are initialised in declaration order, and game's constructor takes this folder's
    // path, so the folder must come first.
    savetest::TempFolder folder;
    // Stands before game because the callback given to game's constructor assigns it; declared
    // later, its nullptr initialiser could wipe the pointer that the callback had stored.
    molvane::UIManager* manager = nullptr;
    StoreGame game;
};

TEST_F(SimulatedPurchase, BuyPaysAndTheBundleIsGrantedBehindTheSpinner) {
    game.Buy("coinpack1");
    game.Frame();
    SimulatedPurchasePopup* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SpinnerShown());
    EXPECT_NE(dialog->ProductText()->text().find("US$ 0.99"), std::string::npos);
    // The purchase has no result at all yet, neither true nor false, while the dialog waits for
    // the player.
    EXPECT_FALSE(game.lastResult.has_value());
    Tap(dialog->BuyButton());
    EXPECT_EQ(game.lastResult, std::optional<bool>(true));
    EXPECT_EQ(game.wallet.Coins(), 1000);
    EXPECT_EQ(game.Transactions(true), 1u);
    game.Frame();
    EXPECT_FALSE(SpinnerShown());
}

TEST_F(SimulatedPurchase, CancelDeclinesAndTheNextPurchaseAsksAgain) {
    game.Buy("removeads");
    game.Frame();
    ASSERT_NE(Dialog(), nullptr);
    Tap(Dialog()->CancelButton());
    EXPECT_EQ(game.lastResult, std::optional<bool>(false));
    // A declined payment leaves no entry, not even a pending one, so a later start has nothing to
    // deliver.
    EXPECT_TRUE(game.store->Ledger().Entries().empty());
    EXPECT_FALSE(SpinnerShown());
    game.Frame();
    game.Buy("removeads");
    game.Frame();
    // The dialog is looked up anew for the second purchase instead of reusing a pointer from the
    // first.
    ASSERT_NE(Dialog(), nullptr);
    Tap(Dialog()->BuyButton());
    EXPECT_EQ(game.lastResult, std::optional<bool>(true));
    EXPECT_TRUE(game.effects.adsRemoved);
}

TEST_F(SimulatedPurchase, Screenshot) {
    game.Buy("starterpack");
    // Thirty frames instead of one, so the picture is taken well after the dialog was asked for.
    game.StepFrames(30);
    ASSERT_NE(Dialog(), nullptr);
    DrawList frame;
    DrawRegistry::BuildFrame(frame);
    const auto file =
        std::filesystem::path(SHELFWISE_BINARY_DIR) / "screenshots" / "SimulatedPurchasePopup.png";
    EXPECT_TRUE(SoftwareCanvas::Screenshot(frame, {1080, 1920}, file));
}

}  // namespace
