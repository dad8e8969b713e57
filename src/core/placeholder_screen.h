// PLACEHOLDER until the main menu exists: a screen in the menu's place that shows the star field
// and the cursor and quits on Escape the way the menu's Quit does.
#pragma once

void RegisterPlaceholderScreen();
