// The multi-instance socket manager and the manager factory.

#include "net/MultiNetManager.h"
#include "net/NetManager.h"
#include "net/NetManagerFactory.h"

#include "net/NetManagerTestSock.h"
#include "net/ITcpListenSock.h"
#include "net/ITcpSock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace nettest;
using Network::INetManager;
using Network::NetManager;
using Network::NetManagerMulti;

// Checks how several manager instances act as one manager. The factory picks a single or a multi
// manager from the instance count, and the multi manager passes start and stop on to its instances
// and sums their socket counts and loads. Placement goes by load: a new socket, or a whole batch,
// lands on the instance with the lowest load at that moment, so the order of creation in the
// placement tests decides the expected instance.
TEST(NetMultiFactory, ChoosesTheKindByTheInstanceCount)
{
    const struct
    {
        uint32_t instances;
        bool multi;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const auto& c : cases)
    {
        std::unique_ptr<INetManager> manager(Network::CreateNetManager(L"Factory", true, c.instances, false));
        ASSERT_TRUE(manager);
        // Both casts are checked, so a result that is neither kind fails as well; counts 0 and 1
        // must give the single manager.
        EXPECT_EQ(c.multi, dynamic_cast<NetManagerMulti*>(manager.get()) != nullptr) << c.instances;
        EXPECT_EQ(!c.multi, dynamic_cast<NetManager*>(manager.get()) != nullptr) << c.instances;
        EXPECT_TRUE(manager->IsStarted());
    }
    std::unique_ptr<INetManager> stopped(Network::CreateNetManager(L"Factory", false, 2, false));
    EXPECT_FALSE(stopped->IsStarted());
}

TEST(NetMultiInstances, AreNamedOwnedStartedAndSummed)
{
    NetManagerMulti multi(L"M", false, 3, false);
    ASSERT_EQ(3u, multi.GetInstanceCount());
    for (size_t i = 0; i < 3; ++i)
    {
        Network::INetManagerImpl* instance = multi.GetInstance(i);
        EXPECT_EQ(L"M:" + std::to_wstring(i), instance->GetName());
        EXPECT_EQ(&multi, instance->GetOwner());
        EXPECT_FALSE(instance->IsStarted());
    }
    // Fewer than two instances asked: two anyway.
    NetManagerMulti small(L"S", false, 1, false);
    EXPECT_EQ(2u, small.GetInstanceCount());

    EXPECT_TRUE(multi.Start());
    // A second Start on a running manager must also report success.
    EXPECT_TRUE(multi.Start());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(multi.GetInstance(i)->IsStarted());

    auto a = TestSock::Create(*multi.GetInstance(0), 5);
    auto b = TestSock::Create(*multi.GetInstance(2), 7);
    auto c = TestSock::Create(*multi.GetInstance(2), 11);
    EXPECT_EQ(3u, multi.GetNumSockets());
    // 5 on instance 0 plus 7 and 11 on instance 2 give 23; instance 1 has no sockets and adds
    // nothing.
    EXPECT_EQ(23u, multi.GetLoad());

    multi.Stop();
    EXPECT_FALSE(multi.IsStarted());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(multi.GetInstance(i)->IsStarted());
    // The test still holds a, b and c here, so the count must drop because Stop takes them out of
    // service, not because they were destroyed.
    EXPECT_EQ(0u, multi.GetNumSockets());
}

TEST(NetMultiPlacement, NewSocketsGoToTheLeastLoadedInstance)
{
    NetManagerMulti multi(L"R", true, 3, false);
    // Equal loads: the earlier instance wins, so equal sockets go round.
    const size_t expected[] = {0, 1, 2, 0, 1, 2, 0};
    std::vector<std::shared_ptr<Network::ITcpSock>> socks;
    for (size_t want : expected)
    {
        socks.push_back(multi.CreateTcpSock());
        ASSERT_TRUE(socks.back());
        EXPECT_EQ(static_cast<INetManager*>(multi.GetInstance(want)), socks.back()->GetNetManager());
    }
    EXPECT_EQ(7u, multi.GetNumSockets());

    // A heavy socket on the first instance sends the next ones elsewhere.
    NetManagerMulti weighted(L"W", false, 2, false);
    // Both instances start empty, so the tie goes to instance 0; its load is then 5000 against 0,
    // which makes instance 1 the next choice.
    auto heavy = TestSock::Create(*weighted.GetLeastLoadedManager(), 5000);
    EXPECT_EQ(weighted.GetInstance(0), heavy->GetManager());
    EXPECT_EQ(weighted.GetInstance(1), weighted.GetLeastLoadedManager());
}

TEST(NetMultiPlacement, BatchesStayOnOneInstance)
{
    NetManagerMulti multi(L"B", true, 3, false);
    auto first = multi.CreateTcpSock(); // loads M:0, so the batch goes to M:1
    EXPECT_TRUE(multi.CreateTcpSocks(0).empty());

    const auto batch = multi.CreateTcpSocks(4);
    ASSERT_EQ(4u, batch.size());
    for (const auto& sock : batch)
    {
        ASSERT_TRUE(sock);
        EXPECT_EQ(static_cast<INetManager*>(multi.GetInstance(1)), sock->GetNetManager());
    }
    // The loads now come from one socket on M:0, four on M:1 and none on M:2, so this batch
    // belongs on M:2.
    const auto secure = multi.CreateTcpSecureSocks(2);
    ASSERT_EQ(2u, secure.size());
    EXPECT_EQ(static_cast<INetManager*>(multi.GetInstance(2)), secure[0]->GetNetManager());
    EXPECT_EQ(secure[0]->GetNetManager(), secure[1]->GetNetManager());

    const auto listeners = multi.CreateTcpListenSocks(2);
    ASSERT_EQ(2u, listeners.size());
    EXPECT_TRUE(listeners[0] && listeners[1]);
    // The total also shows that the empty batch added no socket.
    EXPECT_EQ(1u + 4u + 2u + 2u, multi.GetNumSockets());
}
