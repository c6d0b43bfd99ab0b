// A front-panel bridge for the panel tests: the real `QmlVx6xxBridge` whose
// `startMonitorDevice` also records the device ids it was asked for, and a
// recorder of every signal a bridge (or any object) emits, in order, with
// its arguments, so that a test compares what a gesture sent as a table.
#pragma once

#include "qtsupport/QmlVx6xxBridge.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtQml/QJSValue>

#include <vector>

namespace recordingbridge
{
class RecordingVx6xxBridge : public Vx6xx::QmlVx6xxBridge
{
    Q_OBJECT

public:
    // Shadows the base's member for QML, which calls the most derived one.
    Q_INVOKABLE int startMonitorDevice(QString dev_id)
    {
        monitorRequests.append(dev_id);
        return Vx6xx::QmlVx6xxBridge::startMonitorDevice(dev_id);
    }

    QStringList monitorRequests;
};

struct RecordedSignal
{
    QByteArray name;
    QVariantList arguments;
};

// Connects to every signal the object's class declares beyond QObject's and
// keeps each emission, in the order they came.
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject* source)
    {
        const QMetaObject* const meta = source->metaObject();
        const int own = QObject::staticMetaObject.methodCount();
        for (int i = own; i < meta->methodCount(); ++i)
        {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const int slot = own + int(m_methods.size());
            m_methods.push_back(method);
            QMetaObject::connect(source, i, this, slot, Qt::DirectConnection);
        }
    }

    // The emissions of one signal, by name, in order.
    std::vector<QVariantList> Of(const char* name) const
    {
        std::vector<QVariantList> found;
        for (const RecordedSignal& signal : recorded)
        {
            if (signal.name == name)
                found.push_back(signal.arguments);
        }
        return found;
    }

    std::vector<RecordedSignal> recorded;

    // Every connected signal arrives here as a call of a method past
    // QObject's own; its arguments are copied out of the call's array.
    int qt_metacall(QMetaObject::Call call, int id, void** argv) override
    {
        id = QObject::qt_metacall(call, id, argv);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < int(m_methods.size()))
        {
            const QMetaMethod& method = m_methods[id];
            RecordedSignal signal{method.name(), {}};
            for (int p = 0; p < method.parameterCount(); ++p)
            {
                // A `var` argument is a QVariant already.
                const QMetaType type = method.parameterMetaType(p);
                signal.arguments.append(type == QMetaType::fromType<QVariant>()
                                            ? *static_cast<const QVariant*>(argv[p + 1])
                                            : QVariant(type, argv[p + 1]));
            }
            recorded.push_back(std::move(signal));
        }
        return -1;
    }

private:
    std::vector<QMetaMethod> m_methods;
};

// The objects of a recorded `var` list argument (a script array or a list),
// in order.
inline std::vector<QObject*> ObjectsOf(const QVariant& value)
{
    std::vector<QObject*> objects;
    if (value.metaType() == QMetaType::fromType<QJSValue>())
    {
        const QJSValue list = value.value<QJSValue>();
        const int length = list.property(QStringLiteral("length")).toInt();
        for (int i = 0; i < length; ++i)
            objects.push_back(list.property(quint32(i)).toQObject());
        return objects;
    }
    for (const QVariant& element : value.toList())
        objects.push_back(element.value<QObject*>());
    return objects;
}
} // namespace recordingbridge
