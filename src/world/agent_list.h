// The list of every agent in the game, newest first, searched by id or by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "world/agent.h"

class AgentList {
public:
    AgentList() = default;
    // Deletes the agents still in the list.
    ~AgentList();
    AgentList(const AgentList&) = delete;
    AgentList& operator=(const AgentList&) = delete;

    // The first agent from the front with that id, or none.
    Agent* FindById(uint32_t id) const;
    // The first agent from the front whose name equals the text exactly (case counts), or none.
    Agent* FindByName(std::string_view text) const;
    // Puts the agent at the front; the list keeps it until it is removed.
    void Add(std::unique_ptr<Agent> agent);
    // Unlink the agent that the search finds and hand it back; none when there is no such agent.
    std::unique_ptr<Agent> RemoveById(uint32_t id);
    std::unique_ptr<Agent> RemoveByName(std::string_view text);
    // Once per frame: moves every agent with an id above 19 (the missiles) by one step.
    void UpdateMissiles();

    Agent* head = nullptr;

private:
    std::unique_ptr<Agent> Unlink(Agent* agent);
};
