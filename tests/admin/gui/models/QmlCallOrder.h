#pragma once
// What a test of a model's QML interface checks first: that it calls the
// methods (signals and slots included) in the order the class declares
// them, every form once at least.

#include <QtCore/QByteArray>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>

#include <vector>

namespace qmlcallorder
{
// The class's own methods, in the order of its meta-object.
inline std::vector<QByteArray> DeclaredMethods(const QMetaObject& meta)
{
    std::vector<QByteArray> declared;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        declared.push_back(meta.method(i).methodSignature());
    return declared;
}

// The forms the calls name (each call's `signature`), a run of calls of one
// form counted once.
template <class Calls> std::vector<QByteArray> CalledMethods(const Calls& calls)
{
    std::vector<QByteArray> called;
    for (const auto& call : calls)
        if (called.empty() || called.back() != call.signature)
            called.emplace_back(call.signature);
    return called;
}
} // namespace qmlcallorder
