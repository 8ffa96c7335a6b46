// Fills in the seams through which lower layers reach upward: where the player state reports
// to the host, and the screens a popup or a scene below the game scene opens. Start-up calls it
// before anything runs; a test that plays the game without start-up calls it too.
#pragma once

void ConnectLayers();
