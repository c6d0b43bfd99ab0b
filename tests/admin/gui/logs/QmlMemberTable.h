#pragma once
// One table per class for a test of its QML interface: each row a member
// (a property by name; a method, slot or signal by the signature moc writes)
// with what the C++ side does first, what QML evaluates and reads back, the
// signals a QML `Connections` on the object noted meanwhile, and what the
// C++ side then holds. The walk
// checks the rows against the meta-object of the class and of its own
// bases above a given one (base members first, as the meta-object numbers
// them): properties and methods in declaration order, each property's
// access and notify signal, every writable property written from QML,
// every signal noted by a handler and every method or slot called from QML.

#include "../models/QmlCallOrder.h"

#include "support/QmlViewHarness.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qmlmembers
{
enum class Access
{
    Method, // a method, slot or signal
    Constant,
    ReadOnly,
    Writable,
    Bindable, // read-only, no notify signal, a bindable
};

struct Kind
{
    Access access = Access::Method;
    const char* notify = nullptr;
};
inline const Kind kMethod{};
inline const Kind kConstant{Access::Constant};
inline const Kind kBindable{Access::Bindable};
inline Kind ReadOnly(const char* notify) { return {Access::ReadOnly, notify}; }
inline Kind Writable(const char* notify) { return {Access::Writable, notify}; }

struct MemberRow
{
    const char* member;
    Kind kind;
    // Evaluated in the view's root scope; its answer as
    // `String(JSON.stringify(...))` gives it. Empty: QML does nothing.
    QString qml;
    QString answer = {};
    // What the handlers noted: the signal's name, followed by its arguments
    // as a JSON array when it has any.
    QStringList seen = {};
    // The C++ side, run before the QML.
    std::function<void()> cause = {};
    // Checks of the C++ side (what was sent, what the object holds), run
    // after the QML.
    std::function<void()> after = {};
};

// The view: `extra` QML inside the root item (a sort model QML makes, with
// its id), and a handler for every signal of `object`'s levels above
// `above`, on the object `target` names.
inline QString MemberView(const QMetaObject& meta, const QMetaObject& above, const QString& target,
                          const QString& extra = QString())
{
    QStringList handlers;
    for (int i = above.methodCount(); i < meta.methodCount(); ++i)
    {
        const QMetaMethod signal = meta.method(i);
        if (signal.methodType() != QMetaMethod::Signal)
            continue;
        const QString name = QString::fromLatin1(signal.name());
        QStringList params;
        for (int p = 0; p < signal.parameterCount(); ++p)
            params.append(QStringLiteral("p%1").arg(p));
        handlers.append(QStringLiteral("        function on%1%2(%3) { root.note(\"%4\", [%3]) }")
                            .arg(name.front().toUpper(), name.mid(1), params.join(QStringLiteral(", ")), name));
    }
    return QStringLiteral(R"(
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: root
    property var seen: []
    function note(name, args) { root.seen.push(args.length ? name + JSON.stringify(args) : name) }
    function take() { const s = root.seen; root.seen = []; return s }
%1
    Connections {
        target: %2
%3
    }
}
)")
        .arg(extra, target, handlers.join(QLatin1Char('\n')));
}

// The levels' members in meta-object order.
inline std::vector<QByteArray> DeclaredProperties(const QMetaObject& meta, const QMetaObject& above)
{
    std::vector<QByteArray> names;
    for (int i = above.propertyCount(); i < meta.propertyCount(); ++i)
        names.emplace_back(meta.property(i).name());
    return names;
}

inline std::vector<QByteArray> DeclaredMethods(const QMetaObject& meta, const QMetaObject& above)
{
    std::vector<const QMetaObject*> levels;
    for (const QMetaObject* level = &meta; level != nullptr && level != &above; level = level->superClass())
        levels.insert(levels.begin(), level);
    std::vector<QByteArray> declared;
    for (const QMetaObject* level : levels)
        for (QByteArray& signature : qmlcallorder::DeclaredMethods(*level))
            declared.push_back(std::move(signature));
    return declared;
}

inline bool IsMethodRow(const MemberRow& row) { return row.kind.access == Access::Method; }

// One line per name, for a readable failure.
inline std::string Lines(const std::vector<QByteArray>& names)
{
    std::string lines;
    for (const QByteArray& name : names)
        lines += name.toStdString() + "\n";
    return lines;
}

// Runs the rows in order, after checking them against the meta-object.
inline void RunMembers(guitest::QmlViewHarness& harness, QQuickItem* root, const QMetaObject& meta,
                       const QMetaObject& above, const std::vector<MemberRow>& rows)
{
    ASSERT_NE(root, nullptr);
    SCOPED_TRACE(meta.className());
    struct Called
    {
        QByteArray signature;
    };
    std::vector<Called> methods;
    std::vector<QByteArray> properties;
    for (const MemberRow& row : rows)
    {
        if (IsMethodRow(row))
            methods.push_back({row.member});
        else if (properties.empty() || properties.back() != row.member)
            properties.emplace_back(row.member);
    }
    EXPECT_EQ(Lines(properties), Lines(DeclaredProperties(meta, above))) << "the properties as declared";
    EXPECT_EQ(Lines(qmlcallorder::CalledMethods(methods)), Lines(DeclaredMethods(meta, above)))
        << "the methods as declared";

    // Each property's access as declared, and its use in the rows.
    for (int i = above.propertyCount(); i < meta.propertyCount(); ++i)
    {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        const QString written = QStringLiteral(".%1 = ").arg(QString::fromLatin1(property.name()));
        bool write = false;
        bool noted = false;
        for (const MemberRow& row : rows)
        {
            if (IsMethodRow(row) || row.member != QByteArray(property.name()))
                continue;
            EXPECT_EQ(property.isWritable(), row.kind.access == Access::Writable);
            EXPECT_EQ(property.isConstant(), row.kind.access == Access::Constant);
            EXPECT_EQ(property.isBindable(), row.kind.access == Access::Bindable);
            EXPECT_EQ(QByteArray(property.notifySignal().name()), QByteArray(row.kind.notify));
            write = write || row.qml.contains(written);
            noted = noted || (row.kind.notify != nullptr && row.seen.contains(QString::fromLatin1(row.kind.notify)));
        }
        EXPECT_EQ(write, property.isWritable()) << "a writable property is written from QML";
        EXPECT_EQ(noted, property.hasNotifySignal()) << "its notify signal reaches a handler";
    }
    // Every signal noted, every method and slot called from QML.
    for (int i = above.methodCount(); i < meta.methodCount(); ++i)
    {
        const QMetaMethod method = meta.method(i);
        SCOPED_TRACE(method.methodSignature().toStdString());
        bool used = false;
        for (const MemberRow& row : rows)
        {
            if (!IsMethodRow(row) || row.member != method.methodSignature())
                continue;
            if (method.methodType() == QMetaMethod::Signal)
                used = used || std::any_of(row.seen.begin(), row.seen.end(), [&](const QString& seen) {
                           return seen.section(QLatin1Char('['), 0, 0) == QString::fromLatin1(method.name());
                       });
            else
                used = used || !row.qml.isEmpty();
        }
        EXPECT_TRUE(used) << (method.methodType() == QMetaMethod::Signal ? "noted by a handler" : "called from QML");
    }

    for (const MemberRow& row : rows)
    {
        SCOPED_TRACE(row.member + std::string(": ") + row.qml.toStdString());
        harness.Eval(root, QStringLiteral("take()"));
        if (row.cause)
            row.cause();
        if (!row.qml.isEmpty())
        {
            const QVariant answer = harness.Eval(root, QStringLiteral("String(JSON.stringify(%1))").arg(row.qml));
            EXPECT_EQ(answer.toString().toStdString(), row.answer.toStdString());
        }
        EXPECT_EQ(harness.Eval(root, QStringLiteral("take()")).toStringList().join(u' ').toStdString(),
                  row.seen.join(u' ').toStdString());
        if (row.after)
            row.after();
    }
}
} // namespace qmlmembers
