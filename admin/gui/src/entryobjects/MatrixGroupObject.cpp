#include "entryobjects/MatrixGroupObject.h"

#include "entries/MatrixGroupEntry.h"
#include "objects/IUiDataEditor.h"
#include "objects/PropertySetter.h"
#include "qtsupport/QtText.h"
#include "rest_api/Group.h"

#include <cstdint>
#include <optional>

namespace OrvAdmin::Ui
{
MatrixGroupObject::MatrixGroupObject(IUiDataEditor& editor, MatrixGroupEntry* entry)
    : OrvEditableObject(editor), m_entry(entry), m_buffer(entry != nullptr ? entry->data : MatrixGroupData())
{
}

ObjectEntry::ObjectFactory MatrixGroupObject::Factory(IUiDataEditor& editor, MatrixGroupEntry& entry)
{
    return [&editor, &entry]() -> OrvBaseObject* { return new MatrixGroupObject(editor, &entry); };
}

MatrixGroupObject* MatrixGroupObject::ObjectOf(IUiDataEditor& editor, MatrixGroupEntry& entry)
{
    return static_cast<MatrixGroupObject*>(entry.GetObject(Factory(editor, entry)));
}

const MatrixGroupData* MatrixGroupObject::Stored() const
{
    return valid() && m_entry != nullptr ? &m_entry->data : nullptr;
}

QString MatrixGroupObject::getTitle() const { return m_buffer.name; }

QString MatrixGroupObject::getId() const
{
    const MatrixGroupData* stored = Stored();
    return stored != nullptr ? stored->id : QString();
}

EntryBase* MatrixGroupObject::getEntryPtr() const { return valid() ? m_entry : nullptr; }

void MatrixGroupObject::checkModified()
{
    if (!valid())
        return;
    const MatrixGroupData* stored = Stored();
    setModified(stored == nullptr || *stored != m_buffer);
}

void MatrixGroupObject::setName(const QString& name)
{
    if (detail::SetAndNotify(*this, m_buffer.name, name, &MatrixGroupObject::nameChanged))
        checkModified();
}

void MatrixGroupObject::setColor(const QString& color)
{
    if (detail::SetAndNotify(*this, m_buffer.color, color, &MatrixGroupObject::colorChanged))
        checkModified();
}

int MatrixGroupObject::applyChanges(bool resetOnFailure)
{
    if (m_entry == nullptr)
        return -1;
    return ApplyThrough(resetOnFailure, [this] { return editor().ApplyMatrixGroup(*m_entry); });
}

void MatrixGroupObject::resetChanges()
{
    if (!BeginReset())
        return;
    refreshName();
    refreshColor();
}

void MatrixGroupObject::refreshName()
{
    if (const MatrixGroupData* stored = Stored())
        detail::SetAndNotify(*this, m_buffer.name, stored->name, &MatrixGroupObject::nameChanged);
}

void MatrixGroupObject::refreshColor()
{
    if (const MatrixGroupData* stored = Stored())
        detail::SetAndNotify(*this, m_buffer.color, stored->color, &MatrixGroupObject::colorChanged);
}

bool MatrixGroupObject::fillChangeRequest(RestApi::Group& request)
{
    if (!valid())
        return false;
    const MatrixGroupData* stored = Stored();
    if (stored != nullptr && stored->name == m_buffer.name && stored->color == m_buffer.color)
        return false;
    // The id is the caller's: the entry's for a change, whatever the list
    // gives a new group.
    const std::optional<std::int32_t> color = MatrixGroupData::ColorFromText(m_buffer.color);
    if (!color)
        return false;
    request.Name = QtCommon::ToStdWString(m_buffer.name);
    request.Color = *color;
    return true;
}
} // namespace OrvAdmin::Ui
