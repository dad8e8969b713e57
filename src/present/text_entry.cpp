// Text entry: newly pressed character keys appended in the character table's order.
#include "platform/key_codes.h"
#include "present/input.h"

namespace {

struct CharacterKey {
    uint8_t code;
    char plain;
    char shifted;
};

// Searched in this order, so keys pressed in the same frame append in table order.
constexpr CharacterKey kCharacterKeys[47] = {
    {30, 'a', 'A'},  {48, 'b', 'B'}, {46, 'c', 'C'}, {32, 'd', 'D'},  {18, 'e', 'E'},
    {33, 'f', 'F'},  {34, 'g', 'G'}, {35, 'h', 'H'}, {23, 'i', 'I'},  {36, 'j', 'J'},
    {37, 'k', 'K'},  {38, 'l', 'L'}, {50, 'm', 'M'}, {49, 'n', 'N'},  {24, 'o', 'O'},
    {25, 'p', 'P'},  {16, 'q', 'Q'}, {19, 'r', 'R'}, {31, 's', 'S'},  {20, 't', 'T'},
    {22, 'u', 'U'},  {47, 'v', 'V'}, {17, 'w', 'W'}, {45, 'x', 'X'},  {21, 'y', 'Y'},
    {44, 'z', 'Z'},  {51, ',', '<'}, {52, '.', '>'}, {12, '-', '_'},  {13, '=', '+'},
    {26, '[', '{'},  {27, ']', '}'}, {39, ';', ':'}, {40, '\'', '"'}, {53, '/', '?'},
    {43, '\\', '|'}, {2, '1', '!'},  {3, '2', '@'},  {4, '3', '#'},   {5, '4', '$'},
    {6, '5', '%'},   {7, '6', '^'},  {8, '7', '&'},  {9, '8', '*'},   {10, '9', '('},
    {11, '0', ')'},  {57, ' ', ' '},
};

}  // namespace

bool Input::TypeText(char* buffer, int* length, int maxLength) {
    using namespace platform;
    if (KeyPressed(DIK_BACK) && *length > 0) {
        *length -= 1;
        buffer[*length] = '\0';
    }
    if (KeyPressed(DIK_DELETE) && *length > 0) {
        *length = 0;
        buffer[0] = '\0';
    }
    if (*length >= maxLength) return false;
    // Caps Lock counts while it is held down; Shift turns the case over either way.
    bool shifted = KeyDown(DIK_CAPITAL);
    if (KeyDown(DIK_LSHIFT) || KeyDown(DIK_RSHIFT)) shifted = !shifted;
    bool added = false;
    for (const CharacterKey& key : kCharacterKeys) {
        if (*length >= maxLength) break;
        if (!KeyPressed(key.code)) continue;
        buffer[*length] = shifted ? key.shifted : key.plain;
        *length += 1;
        added = true;
    }
    buffer[*length] = '\0';
    return added;
}
