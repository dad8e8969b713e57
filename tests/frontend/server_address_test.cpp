// The address text typed on the join page, read as a dotted IPv4 address.
#include <gtest/gtest.h>

#include "frontend/menu_screen.h"

namespace {

TEST(ServerAddress, DottedFormsAndWhatIsNotAnAddress) {
    constexpr uint32_t None = 0xFFFFFFFFu;
    const struct {
        const char* text;
        uint32_t address;
    } cases[] = {
        {"127.0.0.1", 0x7F000001},
        {"192.168.1.20", 0xC0A80114},
        {"10.1.513", 0x0A010201},    // the last part fills two bytes
        {"10.65539", 0x0A010003},    // three bytes
        {"2130706433", 0x7F000001},  // four bytes
        {"0x7f.1.2.3", 0x7F010203},
        {"010.0.0.1", 0x08000001},  // octal
        {"0.0.0.0", 0},
        {"", None},
        {"localhost", None},
        {"1.2.3.4.5", None},
        {"1.2.3.", None},
        {"1..2.3", None},
        {"256.1.1.1", None},
        {"1.2.3.256", None},
        {"1.2.65536", None},
        {"08.1.1.1", None},
        {"0x", None},
        {"1.2.3.4 ", None},
        {"99999999999999999999", None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseServerAddress(c.text), c.address) << '"' << c.text << '"';
    }
}

}  // namespace
