/*
 * Assembles the widgets of a progress bar, with the fill and the text as children of the back, and
 * returns pointers through which the caller drives them.
 */
#include "home/bars/HomeProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screens/ViewBuilder.h"

HomeProgressBar HomeProgressBar::Build(engine::Transform* parent, engine::Vector2 anchor,
                                       engine::Vector2 size, engine::Vector2 position) {
    HomeProgressBar made;
    engine::Image* back =
        ViewBuilder::Picture("ProgressBack", parent, "UI/HUD/bar_back", anchor, size, position);
    back->SetRaycastTarget(false);
    engine::RectTransform* fill = ViewBuilder::Stretch("ProgressFill", back->transform());
    made.filler = ViewBuilder::AddImage(fill, "UI/HUD/bar_fill");
    // The filled type is what lets the fill amount cut the picture; at 0 the bar starts empty.
    made.filler->SetType(engine::Image::Type::Filled);
    made.filler->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    made.filler->SetFillAmount(0);
    made.filler->SetRaycastTarget(false);
    // The text size follows the bar's height: 50 high gives 36.
    made.text =
        ViewBuilder::Label("ProgressText", back->transform(), {0.5f, 0.5f}, size, {0, 2}, size.y * 0.72f);
    return made;
}
