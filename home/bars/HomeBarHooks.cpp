/*
 * Registers one redraw on two GameServices events, for Clear to undo.
 */
#include "home/bars/HomeBarHooks.h"

#include "services/backend/GameServices.h"

void HomeBarHooks::OnCloud(const std::function<void()>& redraw) {
    On(GameServices::OnSaveDataPlayFab, redraw);
    On(GameServices::OnDeleteDataPlayFab, redraw);
}
