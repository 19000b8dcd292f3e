#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "home/settings/BaseSettingPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "Popup/SettingPopup": the home screen's settings. Besides the switches and the language it shows
// the game's version and links to the store page, the privacy policy, the maker's web site and the
// ad network's privacy options.
class SettingPopup : public BaseSettingPopup {
public:
    // The maker's web site; the privacy policy is PRIVACY_PAGE on it.
    static inline std::string webSite = "https://www.shelfwise-games.example";
    static constexpr const char* PRIVACY_PAGE = "/policy/privacy-policy.html";
    // How long the privacy-options form may stay unanswered (real time).
    static constexpr float kFormWaitLimit = 15.0f;

    // Set by the template.
    engine::Ref<engine::Text> txtVersion;
    engine::Ref<engine::Button> restoreButton;
    engine::Ref<engine::Button> rateMeButton;
    engine::Ref<engine::Button> btnPrivacy;
    engine::Ref<engine::Button> btnContactUs;
    engine::Ref<engine::Button> btnManagePrivacy;

    void OnOpen() override;

    void CloseSettingPopup();
    void OnClickRateMeButton();
    void OnClickPrivacyButton();
    void OnClickContactUsButton();
    void OnButtonManagePrivacyClicked();

    // "v" and the application's version.
    static std::string VersionText();

private:
    static engine::Routine ShowPrivacyOptions(engine::Ref<SettingPopup> self);
};
