// With no video to show, the player is told so in the notice popup.
#include <string>

#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/NoticePopup.h"
#include "services/ads/AdsGameHooks.h"
#include "tests/gameplay/ScreenSceneSupport.h"

namespace {

using screentest::ScreenScene;

class AdsNoticeTest : public ScreenScene {
protected:
    // The hooks are static and outlive a test, so they are reset on both sides. The base
    // constructor has already run here, and the destructor's reset comes before the scene is torn
    // down.
    AdsNoticeTest() { AdsGameHooks::Reset(); }
    ~AdsNoticeTest() override { AdsGameHooks::Reset(); }
};

TEST_F(AdsNoticeTest, TheNoVideoNoticeOpensTheNoticePopupWithItsText) {
    AdsGameHooks::ShowNotice("STRING_ADS_NOT_AVAILABLE");
    Step();
    molvane::BaseUIView* shown = nullptr;
    ASSERT_TRUE(ui->IsSpecificViewShown(Define::UIName::NOTICE_POPUP, shown));
    auto* notice = dynamic_cast<NoticePopup*>(shown);
    ASSERT_NE(notice, nullptr);
    auto* localization = tessaro::localization::LocalizationManager::Instance();
    ASSERT_NE(localization, nullptr);
    // Compared with the localized string for the same key, so the check doesn't depend on the
    // wording.
    EXPECT_EQ(notice->Model().noticeText, localization->GetString("STRING_ADS_NOT_AVAILABLE"));
    EXPECT_TRUE(notice->Model().isEnableCloseButton);
}

}  // namespace
