// The map's tile strip, one 64 x 64 tile under the other in the order of the tile numbers.
#pragma once

#include "picture.h"

namespace assetgen {

Picture TileStrip();

// The tile for a cell whose corners the ground reaches as flagged: TileVoid when none, a rim tile
// (1-12) when one, two beside each other, or three do; -1 when all four do (open ground) or two
// opposite ones do (no tile for that: the layout must avoid it).
int RimTileFor(bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);

}  // namespace assetgen
