// The world's lists, created by the game screen when it is entered and deleted when it is left;
// none while no game is on.
#pragma once

class AgentList;
class MapItemList;
class ObjectLayerList;
class SpotList;
struct TileMap;

extern AgentList* TheAgentList;
extern TileMap* TheTileMap;
extern MapItemList* TheMapItemList;
extern ObjectLayerList* TheObjectLayerList;
extern SpotList* TheSpotList;
