#pragma once

#include <functional>
#include <string>
#include <utility>

// What a notice shows: an already localized text, whether the cross is shown, and what runs after
// the popup has closed when the player confirmed it.
class NoticePopupModel {
public:
    std::string noticeText;
    bool isEnableCloseButton = false;
    std::function<void()> onClosePopup;

    NoticePopupModel() = default;
    NoticePopupModel(std::string noticeText, bool isEnableCloseButton, std::function<void()> onClosePopup)
        : noticeText(std::move(noticeText)),
          isEnableCloseButton(isEnableCloseButton),
          onClosePopup(std::move(onClosePopup)) {}
};
