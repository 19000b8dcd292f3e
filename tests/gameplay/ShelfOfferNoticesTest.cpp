// The special shelves' offers reach the player as notices: the ad shelf's gift opens the ad break
// and the locked shelf's unlock asks for a video, each only once the notice is confirmed.
#include <string>
#include <vector>

#include "gameplay/board/GridKindHooks.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ShelfOfferNotices.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;

// Calls the shelf hooks directly, as a shelf would, and answers the notice that opens by tapping
// its real buttons. This service replaces the reward video: it notes the placement and reports the
// video closed within the same call, so a test sees the outcome without waiting. The hooks and the
// installed services are global, so the fixture sets them up for each test and clears them
// afterwards.
class RecordingServices : public ScreenServices {
public:
    void ShowReward(Action onClosed, const std::string& placement) override {
        placements.push_back(placement);
        if (onClosed) onClosed();
    }
    std::vector<std::string> placements;
};

class ShelfOfferNoticesTest : public ScreenScene {
protected:
    // The services go in first, then the notices, which fill the hooks the tests call.
    ShelfOfferNoticesTest() {
        ScreenServices::Install(&services);
        ShelfOfferNotices::Install();
    }
    // The hooks would otherwise outlive this fixture, and the services would point at a destroyed
    // member.
    ~ShelfOfferNoticesTest() override {
        GridKindHooks::OfferAdBreak = nullptr;
        GridKindHooks::OfferLockedUnlock = nullptr;
        ScreenServices::Install(nullptr);
    }
    // Presses the shown notice's confirm or close button and lets it close.
    void Answer(const char* view, bool confirm) {
        molvane::BaseUIView* shown = nullptr;
        // The call also hands back the open view through shown. An assert here leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(ui->IsSpecificViewShown(view, shown)) << view;
        auto* notice = dynamic_cast<NoticePopup*>(shown);
        ASSERT_NE(notice, nullptr) << view;
        TapButton(confirm ? notice->confirmButton.get() : notice->closeButton.get());
        // Gives the notice time to close, since the callers check right afterwards that it is
        // gone.
        StepSeconds(0.3f);
    }
    RecordingServices services;
};

TEST_F(ShelfOfferNoticesTest, TheAdShelfsGiftOpensTheAdBreakOnlyWhenConfirmed) {
    int accepted = 0;
    // Refusal comes first on purpose: confirming leaves the ad break popup open, and a refusal
    // after it would find that popup still shown. The count runs across both rounds, 0 and then 1.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirm" : "close");
        GridKindHooks::OfferAdBreak([&] { ++accepted; });
        Step();
        EXPECT_TRUE(ui->IsSpecificViewShown(Define::UIName::NOTICE_ADS_GRID_POPUP));
        Answer(Define::UIName::NOTICE_ADS_GRID_POPUP, confirm);
        EXPECT_FALSE(ui->IsSpecificViewShown(Define::UIName::NOTICE_ADS_GRID_POPUP));
        EXPECT_EQ(accepted, confirm ? 1 : 0);
        EXPECT_EQ(ui->IsSpecificViewShown(Define::UIName::AD_BREAK_POPUP), confirm);
    }
}

TEST_F(ShelfOfferNoticesTest, TheLockedShelfAsksForAVideoAndUnlocksWhenItCloses) {
    int unlocked = 0;
    GridKindHooks::OfferLockedUnlock([&] { ++unlocked; });
    Step();
    // Refusing must neither ask for a video nor unlock, and the same offer can be made again
    // afterwards.
    Answer(Define::UIName::NOTICE_LOCKED_GRID_POPUP, false);
    EXPECT_TRUE(services.placements.empty());
    EXPECT_EQ(unlocked, 0);

    GridKindHooks::OfferLockedUnlock([&] { ++unlocked; });
    Step();
    Answer(Define::UIName::NOTICE_LOCKED_GRID_POPUP, true);
    // Compares the whole list, so a second request for a video would fail as well.
    EXPECT_EQ(services.placements, std::vector<std::string>{Define::WhereToLog::GRID_LOCKED});
    EXPECT_EQ(unlocked, 1);
}

}  // namespace
