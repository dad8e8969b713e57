// The per-frame work of the world allocates nothing: stepping missiles, animating items and
// drawing agents.
#include <gtest/gtest.h>

#include "core/frame_clock.h"
#include "present/display.h"
#include "support/allocation_counter.h"
#include "world/agent_list.h"
#include "world/map_items.h"
#include "world_fixture.h"

namespace {

class PerFrameWork : public world_test::WorldFixture {};

// A FrameDelta of 0.03 exceeds the 0.025 s step threshold, so every UpdateMissiles call moves each
// missile. All allocation happens before the counter is read: building the lists, loading sprites
// and making the explosion and health pack.
TEST_F(PerFrameWork, AllocatesNothing) {
    WriteAllSprites();
    AgentList agents;
    for (uint32_t id = 20; id < 30; ++id) {
        auto missile = std::make_unique<Missile>(static_cast<float>(id * 10), id % 2);
        missile->id = id;
        agents.Add(std::move(missile));
    }
    MapItemList items;
    items.Add(1337, 10, 10);
    items.Insert(std::make_unique<HealthPack>(0, 0, 5));
    FrameDelta = 0.03f;

    // The count is per thread. The 100 frames that follow, updating missiles, drawing each agent's
    // sprites and advancing and drawing every item, must leave it unchanged.
    const long before = testing_support::AllocationsOnThisThread();
    for (int frame = 0; frame < 100; ++frame) {
        agents.UpdateMissiles();
        for (Agent* agent = agents.head; agent != nullptr; agent = agent->next) {
            agent->sprites.Draw(static_cast<float>(agent->model->heading), agent->turret, 300, 300,
                                TheDisplay.screenRect);
        }
        for (MapItem* item = items.head; item != nullptr; item = item->next) {
            const Image* image = nullptr;
            RECT source{};
            // Advance reports false when there is no image. In that case DrawImageRect is skipped
            // and never receives a null image.
            if (item->animation.Advance(FrameDelta, &image, &source))
                TheDisplay.DrawImageRect(image, item->x, item->y, &TheDisplay.screenRect, &source,
                                         true);
        }
    }
    EXPECT_EQ(testing_support::AllocationsOnThisThread(), before);
    EXPECT_GT(agents.head->model->speed, 100.0);  // the frames did run
}

}  // namespace
