// The list of the client's asset files and their sizes.
#include "manifest.h"

#include <strings.h>

#include <cctype>
#include <stdexcept>

#include "world/tile_rules.h"

namespace assetgen {

namespace {

// The entry's seconds stay 0 and loops false; width and height cover the whole picture.
AssetEntry Bitmap(const char* path, int w, int h, KeyUse key = KeyUse::Keyed) {
    return {path, AssetKind::Bitmap, w, h, key, 0, false};
}

// A vertical strip of count square frames of size pixels.
AssetEntry Strip(const char* path, int size, int count) {
    // The height is size times count and the width one frame, so Strip(path, 32, 32) is 32 x 1024.
    return Bitmap(path, size, size * count);
}

// Interface items: three cells (normal, highlighted, active) stacked.
AssetEntry Cells(const char* path, int w, int h, KeyUse key = KeyUse::Keyed) {
    // Only the height triples, so a 100 x 50 button is listed as 100 x 150.
    return Bitmap(path, w, h * 3, key);
}

// A sound has no width or height; Effect and Loop differ only in the loops flag.
AssetEntry Effect(const char* path, double seconds) {
    return {path, AssetKind::Sound, 0, 0, KeyUse::Keyed, seconds, false};
}

AssetEntry Loop(const char* path, double seconds) {
    return {path, AssetKind::Sound, 0, 0, KeyUse::Keyed, seconds, true};
}

// Paths keep the client's own separators and case. FindAsset returns the first match ignoring
// both, so an entry differing from an earlier one only in case or separator could never be found.
// The map file entry takes the field defaults (0 x 0, keyed, not looping), and the tile strip's
// height is kTileSize times TileCount.
std::vector<AssetEntry> MakeManifest() {
    return {
        // Presentation: font, cursor, star field.
        Bitmap("bitmaps/font/font_00.bmp", 208, 48),
        Bitmap("bitmaps\\mouse\\mouse_01.bmp", 16, 24),
        Bitmap("bitmaps/game/star_back.bmp", 256, 256, KeyUse::Opaque),
        Bitmap("bitmaps/game/star_p0.bmp", 320, 320),
        Bitmap("bitmaps/game/star_p1.bmp", 400, 400),
        // Screens.
        Bitmap("bitmaps/menu/m_back.bmp", 800, 600),
        Bitmap("bitmaps/menu/m1_back.bmp", 400, 200),
        Bitmap("bitmaps/menu/m_pop_back.bmp", 400, 200),
        Bitmap("bitmaps/menu/m_stat_back.bmp", 750, 550, KeyUse::Opaque),
        Bitmap("bitmaps/lobby/l_back.bmp", 800, 600),
        // Interface items; text boxes are drawn without the key.
        Cells("bitmaps/interface/ok_button.bmp", 100, 50),
        Cells("bitmaps/interface/canc_button.bmp", 100, 50),
        Cells("bitmaps/interface/conn_button.bmp", 100, 50),
        Cells("bitmaps/interface/buggy_button.bmp", 100, 50),
        Cells("bitmaps/interface/humvee_button.bmp", 100, 50),
        Cells("bitmaps/interface/tank_button.bmp", 100, 50),
        Cells("bitmaps/interface/join_button.bmp", 150, 50),
        Cells("bitmaps/interface/conf_button.bmp", 150, 50),
        Cells("bitmaps/interface/quit_button.bmp", 150, 50),
        Cells("bitmaps/interface/enlist_button.bmp", 150, 50),
        Cells("bitmaps/interface/ip_textbox.bmp", 160, 20, KeyUse::Opaque),
        Cells("bitmaps/interface/chat_textbox.bmp", 500, 21, KeyUse::Opaque),
        Cells("bitmaps/game/chat_textbox.bmp", 500, 20, KeyUse::Opaque),
        // Vehicles and missiles: 32 rotation frames.
        Strip("bitmaps/game/mor_buggy.bmp", 32, 32),
        Strip("bitmaps/game/ruk_buggy.bmp", 32, 32),
        Strip("bitmaps/game/buggy_turret.bmp", 16, 32),
        Strip("bitmaps/game/mor_humvee_chassis.bmp", 40, 32),
        Strip("bitmaps/game/ruk_humvee_chassis.bmp", 40, 32),
        Strip("bitmaps/game/mor_humvee_turret.bmp", 20, 32),
        Strip("bitmaps/game/ruk_humvee_turret.bmp", 20, 32),
        Strip("bitmaps/game/mor_tank_chassis.bmp", 48, 32),
        Strip("bitmaps/game/ruk_tank_chassis.bmp", 48, 32),
        Strip("bitmaps/game/mor_tank_turret.bmp", 24, 32),
        Strip("bitmaps/game/ruk_tank_turret.bmp", 24, 32),
        Strip("bitmaps\\game\\missile.bmp", 20, 32),
        // Map items and effects: 8 animation frames.
        Strip("BITMAPS\\healthItem.bmp", 20, 8),
        Strip("BITMAPS\\game\\cargo.bmp", 20, 8),
        Strip("BITMAPS\\game\\health.bmp", 20, 8),
        Strip("bitmaps/game/eff_explosion.bmp", 64, 8),
        Strip("bitmaps/game/eff_spark.bmp", 16, 8),
        // HUD.
        Bitmap("bitmaps/game/HUD_back0.bmp", 50, 50, KeyUse::Opaque),
        Bitmap("bitmaps/game/HUD_back1.bmp", 50, 50, KeyUse::Opaque),
        Bitmap("bitmaps/game/HUD_back2.bmp", 50, 50, KeyUse::Opaque),
        Bitmap("bitmaps/game/HUD_overlay.bmp", 200, 600),
        Bitmap("bitmaps/game/bar_score.bmp", 180, 160, KeyUse::Opaque),
        Bitmap("bitmaps/game/bar_stats.bmp", 32, 60, KeyUse::Opaque),
        Bitmap("bitmaps/game/HUD_ricons.bmp", 4, 28),
        Bitmap("bitmaps/game/HUD_digits.bmp", 200, 40),
        // The map.
        Bitmap("maps/TD01.bmp", kTileSize, kTileSize * TileCount, KeyUse::TileStrip),
        {"maps/VK00.map", AssetKind::Map},
        // Sounds: ambience and engines loop (and stream, being 2 s or longer); effects are short.
        Loop("sounds/ambient/amb_menu_ship.wav", 6.0),
        Loop("sounds/ambient/amb_lobby_beeps.wav", 4.0),
        Loop("sounds/ambient/amb_surface_wind.wav", 8.0),
        Effect("sounds/interface/int_click02.wav", 0.05),
        Effect("sounds/interface/int_beep02.wav", 0.15),
        Effect("sounds/events/message_server.wav", 0.5),
        Effect("sounds/events/message_countdown.wav", 0.3),
        Effect("sounds/events/depot_cargo_take.wav", 0.6),
        Effect("sounds/events/depot_repair.wav", 0.9),
        Effect("sounds/events/player_health_low.wav", 0.8),
        Effect("sounds/weapons/weap_gun_fire01.wav", 0.25),
        Effect("sounds/weapons/weap_gun_hit00.wav", 0.2),
        Effect("sounds/weapons/weap_gun_hit01.wav", 0.25),
        Effect("sounds/weapons/weap_gun_hit02.wav", 0.3),
        Effect("sounds/weapons/weap_cannon_fire.wav", 1.2),
        Effect("sounds/weapons/weap_missle_launch.wav", 0.9),
        Effect("sounds/weapons/weap_missle_explode.wav", 1.4),
        Loop("sounds/vehicles/veh_1.wav", 2.5),
        Loop("sounds/vehicles/veh_3a.wav", 2.5),
        Loop("sounds/vehicles/veh_3b.wav", 2.5),
        Effect("sounds/vehicles/veh_crash00.wav", 0.4),
        Effect("sounds/vehicles/veh_crash01.wav", 0.5),
        Effect("sounds/vehicles/veh_crash02.wav", 0.6),
        Effect("sounds/vehicles/veh_explode.wav", 1.8),
    };
}

// The path with "/" separators, for comparing names as the resolver does.
std::string Slashed(const std::string& path) {
    // Only separators change; letter case is left for strcasecmp in FindAsset to ignore.
    std::string out = path;
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

}  // namespace

const std::vector<AssetEntry>& Manifest() {
    // Built once, on the first call; the vector lives to program end, so pointers returned by
    // FindAsset stay valid.
    static const std::vector<AssetEntry> manifest = MakeManifest();
    return manifest;
}

const AssetEntry* FindAsset(const std::string& clientPath) {
    // The query is normalised once, each entry at every comparison; the scan is linear and returns
    // the first match, e.g. "BITMAPS/GAME/CARGO.BMP" finds "BITMAPS\\game\\cargo.bmp".
    const std::string wanted = Slashed(clientPath);
    for (const AssetEntry& shape : Manifest()) {
        if (::strcasecmp(Slashed(shape.clientPath).c_str(), wanted.c_str()) == 0) return &shape;
    }
    return nullptr;
}

const AssetEntry& RequireAsset(const std::string& clientPath) {
    const AssetEntry* shape = FindAsset(clientPath);
    // The message carries the path as given, not normalised, so it reads as the caller spelled it.
    if (shape == nullptr) throw std::out_of_range("not in the manifest: " + clientPath);
    return *shape;
}

std::string OutputPath(const std::string& clientPath) {
    // Example: "BITMAPS\\game\\cargo.bmp" becomes "bitmaps/game/cargo.bmp", while
    // "bitmaps/game/HUD_back0.bmp" keeps "HUD_back0.bmp".
    std::string out = Slashed(clientPath);
    const size_t lastSlash = out.rfind('/');
    // A bare file name with no folder is returned unchanged.
    if (lastSlash == std::string::npos) return out;
    for (size_t i = 0; i < lastSlash; ++i) {
        // Only characters before the last slash are lowered; the cast to unsigned char keeps
        // std::tolower defined for bytes above 127.
        out[i] = char(std::tolower(static_cast<unsigned char>(out[i])));
    }
    return out;
}

}  // namespace assetgen
