#pragma once
// What the entry object tests share: handing an object to the QML engine as
// a view would, reading a table of QML expressions, the JSON text of the
// request an object fills, and what one apply of an object sent.

#include "../objects/EditTestSupport.h"
#include "QtTestApp.h"

#include "json/JsonValue.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace entryobjecttest
{
// The engine takes the object over (and deletes it with itself), as the
// creators of the objects hand them to QML.
template <class Object> Object& Own(QQmlEngine& engine, Object* object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
    qttest::Evaluate(engine, object, QStringLiteral("valid"));
    return *object;
}

struct Read
{
    const char* expression;
    QVariant expected; // compared as text
};

inline void ExpectReads(QQmlEngine& engine, QObject* scope, std::span<const Read> reads)
{
    for (const Read& read : reads)
    {
        SCOPED_TRACE(read.expression);
        EXPECT_EQ(qttest::Evaluate(engine, scope, QString::fromUtf8(read.expression)).toString(),
                  read.expected.toString());
    }
}

// The request `object` fills into a record that holds only `id`, as JSON
// text; `wrote` tells what the object answered.
template <class Record, class Object, class Id>
std::wstring Filled(Object& object, Id Record::*idMember, bool& wrote)
{
    Record request;
    request.*idMember = L"as-given";
    wrote = object.fillChangeRequest(request);
    JSON::Value value;
    request.ToJson(value);
    return value.ToString();
}

// One apply that answered `id` and sent the requests `sent` of its kind:
// with `expected` null nothing went out (the answer is -1), otherwise
// exactly one request, `expected` in canonical form.
inline void ExpectAppliedOnce(int id, const std::vector<std::wstring>& sent, const wchar_t* expected)
{
    if (expected == nullptr)
    {
        EXPECT_EQ(id, -1);
        EXPECT_TRUE(sent.empty());
        return;
    }
    EXPECT_NE(id, -1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], edittest::Canonical(expected));
}
} // namespace entryobjecttest
