// The HUD's five information pages: the team scores, and the kills and cargo of each team.
#include <cstdio>

#include "game/hud.h"
#include "net/roster.h"
#include "present/bitmap_font.h"
#include "world/agent_list.h"
#include "world/world_lists.h"

namespace {

// Title at y 256, the dashed rule 10 pixels lower, and rows from y 280 spaced 14 pixels apart.
constexpr int kTextLeft = 16;
constexpr int kTitleTop = 256;
constexpr int kFirstLineTop = 280;
constexpr int kLineStep = 14;

void DrawLine(const char* text, int top) {
    const RECT box{kTextLeft, top, 200, 500};
    TheBitmapFont.DrawText(text, 0, &box);
}

// Indexed by the HUD page number.
struct PageLayout {
    const char* title;
    bool ownTeam;
    // Selects the cargo/total format in FormatAgentLine.
    bool cargo;  // cargo and total instead of kills and deaths
};

// Page 0's flags are never read, because DrawPage draws the scores for it and returns.
constexpr PageLayout kAgentPages[HudPageCount] = {
    {"General Information", true, false},   {"Team     Kills/Deaths", true, false},
    {"Team      Cargo/Total", true, true},  {"Enemy    Kills/Deaths", false, false},
    {"Enemy     Cargo/Total", false, true},
};

}  // namespace

void FormatAgentLine(char* out, size_t size, const Agent& agent, bool cargo) {
    if (cargo) {
        // The name is padded or cut to exactly 10 characters, so "Longplayername" becomes
        // "Longplayer", followed by, for example, "12.5/40.0".
        std::snprintf(out, size, "%-10.10s %.1f/%.1f", agent.name,
                      static_cast<double>(agent.cargo.cargo),
                      static_cast<double>(agent.cargoTotal));
    } else {
        std::snprintf(out, size, "%-10.10s %d/%d", agent.name, agent.kills, agent.deaths);
    }
}

void FormatScoreLine(char* out, size_t size) {
    // The first score is left-justified in 10 columns and the second right-justified in 11, under
    // the "Moren" and "Ruk" headings.
    std::snprintf(out, size, "%-10.2f%11.2f", static_cast<double>(TeamScore[0]),
                  static_cast<double>(TeamScore[1]));
}

void Hud::DrawPage(const Agent& local) {
    // A page number out of range shows the general page rather than indexing past the table.
    const int shown = page >= 0 && page < HudPageCount ? page : 0;
    const PageLayout& layout = kAgentPages[shown];
    DrawLine(layout.title, kTitleTop);
    DrawLine("---------------------", kTitleTop + 10);
    char line[64];
    if (shown == 0) {
        DrawLine("Moren             Ruk", kFirstLineTop);
        FormatScoreLine(line, sizeof line);
        DrawLine(line, kFirstLineTop + kLineStep);
        return;
    }
    int top = kFirstLineTop;
    for (const Agent* agent = TheAgentList != nullptr ? TheAgentList->head : nullptr;
         agent != nullptr; agent = agent->next) {
        // Agents whose id is above LastUnsteppedAgentId are never listed.
        if (agent->id > LastUnsteppedAgentId) continue;
        // Own-team pages list the local team, the local agent included; enemy pages list everyone
        // else.
        if ((agent->team == local.team) != layout.ownTeam) continue;
        FormatAgentLine(line, sizeof line, *agent, layout.cargo);
        DrawLine(line, top);
        top += kLineStep;
    }
}
