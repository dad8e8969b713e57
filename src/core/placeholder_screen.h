// PLACEHOLDER until the main menu exists: a plain screen in the menu's place, so the client starts,
// shows its window and quits on window close.
#pragma once

void PlaceholderDisplayInit();
void PlaceholderDisplayShutdown();
void RegisterPlaceholderScreen();
