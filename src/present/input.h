// Input: the keyboard and mouse snapshots of the latest two polls, the key and button tests every
// screen uses, the mouse cursor, and text entry from newly pressed keys.
#pragma once

#include <cstdint>

#include "platform/input_devices.h"
#include "platform/window.h"
#include "present/image.h"

class Input {
public:
    using KeyState = uint8_t[platform::kKeyCount];  // bit 7 of a byte set = key down

    Input();
    Input(const Input&) = delete;  // the snapshot pointers point into the object itself
    Input& operator=(const Input&) = delete;

    // Opens both devices for the window and acquires them.
    int Init(platform::WindowHandle window);
    int Shutdown();
    // Takes the new snapshots and moves the cursor; -1 when a device cannot be read now.
    int Poll();

    bool KeyDown(int code) const;
    // Down now and not in the poll before: there is no key repeat.
    bool KeyPressed(int code) const;
    bool ButtonDown(int button) const;
    bool ButtonPressed(int button) const;

    bool LoadCursor();
    bool ReleaseCursor();
    void DrawCursor();

    // Applies this frame's editing keys to a NUL-terminated text of `*length` characters kept
    // below `maxLength`; true when a character was added.
    bool TypeText(char* buffer, int* length, int maxLength);

    KeyState keyStates[2];
    KeyState* keys;          // the latest poll
    KeyState* previousKeys;  // the poll before
    platform::MouseState mouseStates[2];
    platform::MouseState* mouse;  // the latest poll
    platform::MouseState* previousMouse;
    float sensitivity = 1.0f;
    int cursorX = 0;
    int cursorY = 0;
    bool cursorVisible = false;
    Image cursorImage;

private:
    // Reads one device into `latest` after the swap, re-acquiring it when it was lost; -1 when it
    // cannot be read in this poll.
    template <typename Read>
    int ReadDevice(platform::Device device, Read read);
};

extern Input TheInput;
