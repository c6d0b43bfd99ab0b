#include "entries/ObjectEntry.h"

#include "objects/OrvBaseObject.h"

#include <QtQml/QJSEngine>

namespace OrvAdmin::Ui
{
ObjectEntry::~ObjectEntry()
{
    if (object == nullptr)
        return;
    // The object may outlive the entry by far: its call-back must not reach
    // back into freed memory.
    object->SetDestroyCallback(nullptr);
    object->Invalidate();
    object = nullptr;
}

OrvBaseObject* ObjectEntry::GetObject(const ObjectFactory& create)
{
    if (object != nullptr)
    {
        if (!object->Condemned())
            return object;
        // Its deletion is queued and goes on by itself; the entry makes a
        // new object, which that deletion must not make it forget.
        object->SetDestroyCallback(nullptr);
        object->Invalidate();
        object = nullptr;
    }
    OrvBaseObject* created = create();
    if (created == nullptr)
        return nullptr;
    object = created;
    created->SetDestroyCallback([this] { object = nullptr; });
    QJSEngine::setObjectOwnership(created, QJSEngine::JavaScriptOwnership);
    return created;
}
} // namespace OrvAdmin::Ui
