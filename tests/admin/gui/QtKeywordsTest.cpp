// Qt's lower-case keywords stay undefined in every Qt unit: a Qt header comes
// first here, and the names `signals`, `slots` and `emit` after it are
// ordinary names (the key storage's subscription table is a member named
// `slots`). Qt code writes Q_SIGNALS, Q_SLOTS and Q_EMIT.

#include <QtCore/QObject>
#include <QtCore/QString>

#include "storage/KeyStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#if defined(signals) || defined(slots) || defined(emit)
#error "Qt's lower-case keywords are defined: QT_NO_SIGNALS_SLOTS_KEYWORDS and QT_NO_EMIT must be set"
#endif

namespace
{
// A record whose member names Qt's keyword macros would swallow.
struct KeywordNamedRecord
{
    std::vector<int> slots;
    int signals = 0;
    bool emit = false;
};

TEST(QtKeywordsTest, NamesAfterAQtHeaderAreOrdinaryNames)
{
    KeywordNamedRecord record{{3, 5}, 2, true};
    record.slots.push_back(7);
    EXPECT_EQ(record.slots, (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(record.signals, 2);
    EXPECT_TRUE(record.emit);

    // The key storage, whose header declares its member `slots`, works
    // from a unit that saw Qt first: its subscriptions sit in that member.
    const std::shared_ptr<Storage::KeyStorage> storage = Storage::CreateKeyStorage();
    const Storage::SubscriptionId id = storage->SubscribeKey(L"k", [](const auto&) {});
    EXPECT_TRUE(storage->Unsubscribe(id));
    EXPECT_FALSE(storage->Unsubscribe(id));
}
} // namespace
