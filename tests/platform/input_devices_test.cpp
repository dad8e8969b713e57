// The keyboard and mouse service: acquisition and lost devices on focus changes, the scripted
// states, and the SDL scancode table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/key_codes.h"
#include "platform/scripted/scripted_backend.h"
#include "platform/sdl/sdl_keys.h"

namespace {

using platform::Device;
using platform::DeviceResult;

class Devices : public ::testing::Test {
protected:
    // Each test starts with both the keyboard and the mouse acquired.
    void SetUp() override {
        devices_.Open(1);
        ASSERT_EQ(devices_.Acquire(Device::Keyboard), DeviceResult::Ok);
        ASSERT_EQ(devices_.Acquire(Device::Mouse), DeviceResult::Ok);
    }
    DeviceResult ReadKeys() { return devices_.ReadKeyboard(keys_); }
    platform::ScriptedInputDevices devices_;
    // Zero-initialised, so a key the script never pressed reads as 0.
    uint8_t keys_[platform::kKeyCount] = {};
    platform::MouseState mouse_;
};

TEST_F(Devices, ReadsTheScriptedStatesAndMotionOnce) {
    // Press, Move and SetButton set up the state that the next reads should report.
    devices_.Press(platform::DIK_W);
    devices_.Move(5, -3);
    devices_.SetButton(1, true);
    ASSERT_EQ(ReadKeys(), DeviceResult::Ok);
    // A pressed key reads as exactly kDownBit, and an unpressed key reads as 0.
    EXPECT_EQ(keys_[platform::DIK_W], platform::kDownBit);
    EXPECT_EQ(keys_[platform::DIK_S], 0);
    ASSERT_EQ(devices_.ReadMouse(mouse_), DeviceResult::Ok);
    EXPECT_EQ(mouse_.lX, 5);
    EXPECT_EQ(mouse_.lY, -3);
    EXPECT_EQ(mouse_.rgbButtons[1], platform::kDownBit);
    ASSERT_EQ(devices_.ReadMouse(mouse_), DeviceResult::Ok);
    EXPECT_EQ(mouse_.lX, 0);  // motion is relative: the next read starts from nothing
    // Buttons report state rather than motion, so the button stays down on the second read.
    EXPECT_EQ(mouse_.rgbButtons[1], platform::kDownBit);
}

TEST_F(Devices, FocusLossLosesBothDevicesUntilReacquired) {
    devices_.SetFocus(false);
    // After a focus loss, the first read of each device reports InputLost. Later reads report
    // NotAcquired until the device is acquired again.
    EXPECT_EQ(ReadKeys(), DeviceResult::InputLost);
    EXPECT_EQ(devices_.ReadMouse(mouse_), DeviceResult::InputLost);
    EXPECT_EQ(ReadKeys(), DeviceResult::NotAcquired);
    // Acquiring while the window has no focus is refused with OtherAppHasPriority.
    EXPECT_EQ(devices_.Acquire(Device::Keyboard), DeviceResult::OtherAppHasPriority);
    devices_.SetFocus(true);
    EXPECT_EQ(devices_.Acquire(Device::Keyboard), DeviceResult::Ok);
    EXPECT_EQ(ReadKeys(), DeviceResult::Ok);
    // Each device is reacquired on its own, so the mouse is still not acquired after the keyboard
    // is.
    EXPECT_EQ(devices_.ReadMouse(mouse_), DeviceResult::NotAcquired);
}

TEST_F(Devices, AFocusLossBetweenReadsCountsEvenWhenTheFocusCameBack) {
    devices_.SetFocus(false);
    devices_.SetFocus(true);
    // A loss is remembered even when focus returns before the next read, so each device still
    // reports InputLost once.
    EXPECT_EQ(ReadKeys(), DeviceResult::InputLost);
    EXPECT_EQ(devices_.Acquire(Device::Keyboard), DeviceResult::Ok);
    EXPECT_EQ(ReadKeys(), DeviceResult::Ok);
    EXPECT_EQ(devices_.ReadMouse(mouse_), DeviceResult::InputLost);
}

TEST_F(Devices, MotionWhileNotAcquiredIsDropped) {
    devices_.Unacquire(Device::Mouse);
    devices_.Move(40, 40);
    // Motion made while the mouse is not acquired is dropped, not saved for the next read.
    EXPECT_EQ(devices_.ReadMouse(mouse_), DeviceResult::NotAcquired);
    ASSERT_EQ(devices_.Acquire(Device::Mouse), DeviceResult::Ok);
    ASSERT_EQ(devices_.ReadMouse(mouse_), DeviceResult::Ok);
    EXPECT_EQ(mouse_.lX, 0);
}

// SDL scancodes are the USB keyboard usage numbers.
TEST(SdlKeyTable, MapsEveryKindOfKeyToItsDirectInputCode) {
    // Cases cover the first and last key of each range: letters, digits, function keys, arrows,
    // numpad and modifiers. Scancodes 49 and 50 both give backslash.
    const std::map<int, uint8_t> cases = {
        {4, platform::DIK_A},
        {29, platform::DIK_Z},
        {30, platform::DIK_1},
        {39, platform::DIK_0},
        {40, platform::DIK_RETURN},
        {41, platform::DIK_ESCAPE},
        {42, platform::DIK_BACK},
        {43, platform::DIK_TAB},
        {44, platform::DIK_SPACE},
        {45, platform::DIK_MINUS},
        {49, platform::DIK_BACKSLASH},
        {50, platform::DIK_BACKSLASH},
        {53, platform::DIK_GRAVE},
        {57, platform::DIK_CAPITAL},
        {58, platform::DIK_F1},
        {69, platform::DIK_F12},
        {70, platform::DIK_SYSRQ},
        {72, platform::DIK_PAUSE},
        {73, platform::DIK_INSERT},
        {76, platform::DIK_DELETE},
        {79, platform::DIK_RIGHT},
        {80, platform::DIK_LEFT},
        {81, platform::DIK_DOWN},
        {82, platform::DIK_UP},
        {83, platform::DIK_NUMLOCK},
        {84, platform::DIK_DIVIDE},
        {88, platform::DIK_NUMPADENTER},
        {89, platform::DIK_NUMPAD1},
        {98, platform::DIK_NUMPAD0},
        {99, platform::DIK_DECIMAL},
        {100, platform::DIK_OEM_102},
        {101, platform::DIK_APPS},
        {135, platform::DIK_ABNT_C1},
        {224, platform::DIK_LCONTROL},
        {225, platform::DIK_LSHIFT},
        {226, platform::DIK_LMENU},
        {227, platform::DIK_LWIN},
        {228, platform::DIK_RCONTROL},
        {229, platform::DIK_RSHIFT},
        {230, platform::DIK_RMENU},
        {231, platform::DIK_RWIN},
    };
    for (const auto& [scancode, code] : cases) {
        EXPECT_EQ(platform::sdl::DirectInputKeyCode(scancode), code) << "scancode " << scancode;
    }
    // Zero, negative and out-of-range scancodes all give 0, meaning no key.
    EXPECT_EQ(platform::sdl::DirectInputKeyCode(0), 0);
    EXPECT_EQ(platform::sdl::DirectInputKeyCode(-1), 0);
    EXPECT_EQ(platform::sdl::DirectInputKeyCode(100000), 0);
}

TEST(SdlKeyTable, NoTwoKeysShareACodeExceptTheSameKeyUnderTwoNames) {
    std::map<uint8_t, int> seen;
    std::set<uint8_t> shared;
    // Every scancode from 0 to 511 is looked up, with the first scancode kept for each code. A
    // code met again goes into shared.
    for (int scancode = 0; scancode < 512; ++scancode) {
        uint8_t code = platform::sdl::DirectInputKeyCode(scancode);
        if (code == 0) continue;
        if (!seen.emplace(code, scancode).second) shared.insert(code);
    }
    // Only backslash (scancodes 49 and 50) and mute may come from two scancodes.
    EXPECT_EQ(shared, (std::set<uint8_t>{platform::DIK_BACKSLASH, platform::DIK_MUTE}));
}

}  // namespace
