// One picture showing every generated bitmap, for looking at the art as a whole: strips laid out
// as grids, keyed pixels over a checker, the font as text, the map from above and a scene of
// vehicles on the ground as the game composes them.
#pragma once

#include "asset_set.h"

namespace assetgen {

Picture ContactSheet(const AssetSet& set);

}  // namespace assetgen
