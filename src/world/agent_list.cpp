// The agent list: searches, insertion at the front, removal, and stepping the missiles.
#include "world/agent_list.h"

#include <cstring>

#include "core/error_log.h"

// Each Unlink hands back ownership of the front agent, and the returned pointer deletes it at
// once, so agents are freed from the front.
AgentList::~AgentList() {
    while (head != nullptr) Unlink(head);
}

Agent* AgentList::FindById(uint32_t id) const {
    for (Agent* agent = head; agent != nullptr; agent = agent->next) {
        if (agent->id == id) return agent;
    }
    return nullptr;
}

Agent* AgentList::FindByName(std::string_view text) const {
    for (Agent* agent = head; agent != nullptr; agent = agent->next) {
        // The name is compared up to its first zero byte, or all 24 bytes when it has none.
        if (std::string_view(agent->name, strnlen(agent->name, sizeof agent->name)) == text)
            return agent;
    }
    return nullptr;
}

// Adding takes ownership. Because new agents go in front, FindById and FindByName return the
// newest of any duplicates.
void AgentList::Add(std::unique_ptr<Agent> agent) {
    if (agent == nullptr) return;
    agent->next = head;
    head = agent.release();
}

std::unique_ptr<Agent> AgentList::RemoveById(uint32_t id) {
    return Unlink(FindById(id));
}

std::unique_ptr<Agent> AgentList::RemoveByName(std::string_view text) {
    return Unlink(FindByName(text));
}

// Agents with ids above LastUnsteppedAgentId are stepped here, with their own stored controls and
// turret. Agents with lower ids are left untouched.
void AgentList::UpdateMissiles() {
    for (Agent* agent = head; agent != nullptr; agent = agent->next) {
        if (agent->id <= LastUnsteppedAgentId) continue;
        TheErrorLog.Write("VeK_Agents", 1138, "Update a missile\n");
        agent->Update(agent->controlFlags, agent->turret);
    }
}

// Walking the chain of next links treats the head and inner agents alike. An agent not found in
// the list gives nullptr, and ownership does not change.
std::unique_ptr<Agent> AgentList::Unlink(Agent* agent) {
    if (agent == nullptr) return nullptr;
    Agent** link = &head;
    while (*link != nullptr && *link != agent) link = &(*link)->next;
    if (*link == nullptr) return nullptr;
    *link = agent->next;
    agent->next = nullptr;
    return std::unique_ptr<Agent>(agent);
}
