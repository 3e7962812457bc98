#pragma once

// The world map and the star rewards: the world map under kTagMapPage and the FunctionPage ids
// NormalMap and EliteMap (the elite one switches to the elite layer once shown), and the star
// chests as the chapter map's opener of them.

void registerWorldMapPages();
