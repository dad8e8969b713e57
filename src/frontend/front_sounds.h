// The sounds the menu and the lobby share.
#pragma once

constexpr const char* ClickSound = "sounds/interface/int_click02.wav";
constexpr const char* BeepSound = "sounds/interface/int_beep02.wav";
