#pragma once
// The link of an entry to its QML object: made on first request, owned by
// the JavaScript engine, turned not valid when the entry dies.

#include <functional>

namespace OrvAdmin::Ui
{
class OrvBaseObject;

class ObjectEntry
{
public:
    // Makes a new object of the entry's class over the entry.
    using ObjectFactory = std::function<OrvBaseObject*()>;

    ObjectEntry() = default;
    // The object turns not valid at once (its `validChanged` follows from
    // the event loop) and no longer reaches this entry.
    ~ObjectEntry();
    ObjectEntry(const ObjectEntry&) = delete;
    ObjectEntry& operator=(const ObjectEntry&) = delete;

    // The entry's object: the one it has, or a new one from `create`, handed
    // to the JavaScript engine's ownership. An object stays the entry's until
    // the engine collects it (its deletion queued, or done), so every caller
    // edits the same object.
    OrvBaseObject* GetObject(const ObjectFactory& create);

    // Null until requested, and again once the object is destroyed.
    OrvBaseObject* object = nullptr;
};

// Emits the object's signal without arguments named by `signature`
// ("connectionsChanged()"): the object classes sit above the entries, so the
// entries reach their signals by name. No object, or an object without that
// signal, hears nothing.
void EmitObjectSignal(OrvBaseObject* object, const char* signature);
} // namespace OrvAdmin::Ui
