// Whole screens composed from the generated bitmaps the way the client composes them (menu with
// its quit dialog, lobby, game with HUD and world view), for the contact sheet.
#pragma once

#include <string>

#include "asset_set.h"

namespace assetgen {

// Text set from the font bitmap as the client sets it: one keyed 8 x 12 cell per character.
void SetText(Picture& target, const Picture& font, int x, int y, const std::string& text);

Picture MenuScreenMock(const AssetSet& set);
Picture LobbyScreenMock(const AssetSet& set);
Picture GameScreenMock(const AssetSet& set);

}  // namespace assetgen
