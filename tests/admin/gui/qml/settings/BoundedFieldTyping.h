// Typing into a numeric field of the General page whose validator stops at
// a number longer than its largest value and at a sign: what can still be
// completed is taken, and marked (`errorState`) until it is in range.
#pragma once

#include "support/QmlViewHarness.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <initializer_list>

namespace guitest
{
struct BoundedFieldTyping
{
    const char* typed;
    const char* shown;
    bool marked;
};

// Types each case's text into the emptied `field` and checks what the field
// shows and whether it is marked.
inline void ExpectBoundedFieldTyping(QmlViewHarness& harness, QQuickItem* field,
                                     std::initializer_list<BoundedFieldTyping> cases)
{
    ASSERT_NE(field, nullptr);
    for (const BoundedFieldTyping& t : cases)
    {
        SCOPED_TRACE(t.typed);
        field->setProperty("text", QString());
        field->forceActiveFocus();
        harness.Type(QString::fromLatin1(t.typed));
        harness.Settle();
        EXPECT_EQ(field->property("text").toString(), QString::fromLatin1(t.shown));
        EXPECT_EQ(field->property("errorState").toBool(), t.marked);
    }
}
} // namespace guitest
