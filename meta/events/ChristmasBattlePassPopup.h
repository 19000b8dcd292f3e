#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "gameplay/screens/BasePopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct IAPData;

// Sells the seasonal event's two passes, which open the pass track: the Xmas pass, and the Santa
// pass that includes it (bought as "santapasstwo" by a player who has the Xmas pass already).
class ChristmasBattlePassPopup : public BasePopup {
public:
    engine::Ref<engine::Image> imgBgXmassPass;
    engine::Ref<engine::Image> imgShelfXmassPass;
    engine::Ref<engine::Image> imgBgSantaPass;
    engine::Ref<engine::Image> imgShelfSantaPass;
    engine::Ref<engine::Image> imgSkinSantaPass;
    engine::Ref<engine::Text> txtPriceXmass;
    engine::Ref<engine::Text> txtPriceSanta;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Button> btnXmassPass;
    engine::Ref<engine::Button> btnBoughtXmassPass;
    engine::Ref<engine::Button> btnOwnedXmassPass;
    engine::Ref<engine::Button> btnSantaPass;
    engine::Ref<engine::Button> btnBoughtSantaPass;
    engine::Ref<engine::Button> btnClose;

    static constexpr const char* PICTURE_FOLDER = "Image/ChristmasShelfAndBg/";

    void OnOpen() override;
    void InitData();
    void refreshUI();
    void onClickXmassPassButton();
    void onClickSantaPassButton();
    void onClickCloseButton();
    void OnPurchaseActionXmassPass(bool success);
    void OnPurchaseActionSantaPass(bool success);
    void OnPurchaseActionSantaPass2(bool success);

private:
    void Buy(const char* productId, const char* placement, void (ChristmasBattlePassPopup::*result)(bool));
    void OnPassBought(bool success, const char* productId, const char* source);

    engine::RoutineHandle _countdown;
    bool _buying = false;
};
