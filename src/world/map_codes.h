// The object codes of the map file: the kind letter in the low byte, the team letter in the
// second, and the one code that names an explosion effect.
#pragma once

#include <cstdint>

// The code that makes an explosion effect (from the map file or from a destroyed vehicle).
constexpr uint32_t ExplosionCode = 1337;

constexpr char MapKindLayerObject = 'Q';
constexpr char MapKindSpot = 'S';
constexpr char MapKindDepot = 'D';
constexpr char MapKindRepair = 'R';

// The team letter of team 0; any other letter means team 1.
constexpr char TeamLetterMoren = 'M';

constexpr char KindLetterOf(uint32_t code) {
    return static_cast<char>(code & 0xFF);
}

constexpr int TeamOfCode(uint32_t code) {
    return static_cast<char>((code >> 8) & 0xFF) == TeamLetterMoren ? 0 : 1;
}
