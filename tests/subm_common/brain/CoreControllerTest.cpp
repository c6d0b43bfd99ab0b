#include "brain/BaseController.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <type_traits>

namespace
{
static_assert(!std::is_copy_constructible_v<Core::BaseController>);
static_assert(!std::is_copy_assignable_v<Core::BaseController>);

// A controller that reports its destruction, as the brain deletes its
// controllers through the base.
class CountingController : public Core::BaseController
{
public:
    CountingController(int32_t id, int& destroyed) : BaseController(id), m_destroyed(destroyed) {}
    ~CountingController() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST(CoreController, HeldByIdAndDeletedThroughTheBase)
{
    // The administrator's controllers, and the extremes of the id range.
    const int32_t ids[] = {1, 2, 3, 0, -1, INT32_MIN, INT32_MAX};
    int destroyed = 0;
    {
        std::map<int32_t, std::unique_ptr<Core::BaseController>> controllers;
        for (int32_t id : ids)
        {
            std::unique_ptr<Core::BaseController> controller = std::make_unique<CountingController>(id, destroyed);
            EXPECT_EQ(controller->GetControllerId(), id);
            const int32_t key = controller->GetControllerId();
            controllers.emplace(key, std::move(controller));
        }
        ASSERT_EQ(controllers.size(), std::size(ids));
        for (const auto& [key, controller] : controllers)
            EXPECT_EQ(controller->GetControllerId(), key);

        controllers.erase(2);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(controllers.count(2), 0u);
    }
    EXPECT_EQ(destroyed, static_cast<int>(std::size(ids)));
}
} // namespace
