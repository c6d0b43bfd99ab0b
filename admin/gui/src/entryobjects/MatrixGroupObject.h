#pragma once
// The QML object of one matrix group: its name and colour in an edit
// buffer. Made without an entry it is the form of a new group, which counts
// as modified from its first edit and writes both values for the create
// request.

#include "entries/ObjectEntry.h"
#include "objects/IMatrixGroupEdits.h"
#include "objects/OrvEditableObject.h"
#include "uirecords/MatrixGroupData.h"

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class MatrixGroupEntry;

class MatrixGroupObject : public OrvAdmin::Ui::OrvEditableObject, public IMatrixGroupEdits
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)

public:
    // `entry` null: a new group.
    MatrixGroupObject(IUiDataEditor& editor, MatrixGroupEntry* entry);

    // Makes the object of `entry` for the entry's `GetObject`.
    static ObjectEntry::ObjectFactory Factory(IUiDataEditor& editor, MatrixGroupEntry& entry);
    // The entry's object, made on first request.
    static MatrixGroupObject* ObjectOf(IUiDataEditor& editor, MatrixGroupEntry& entry);

    // The edited name.
    Q_INVOKABLE QString getTitle() const override;
    QString getId() const override;
    EntryBase* getEntryPtr() const override;
    EntryType getType() const override { return EntryType::MatrixGroup; }

    QString name() const { return m_buffer.name; }
    QString color() const { return m_buffer.color; }

    // -1 without entry: a new group goes out through the list's create call.
    Q_INVOKABLE int applyChanges(bool resetOnFailure) override;
    Q_INVOKABLE void resetChanges() override;
    void checkModified() override;

    // With entry: nothing when neither value differs, otherwise both. A
    // colour text that is no colour writes nothing: sending it would turn
    // the group black.
    bool fillChangeRequest(RestApi::Group& request) override;

    // After the data manager stored a changed group into the entry.
    void refreshName();
    void refreshColor();

public Q_SLOTS:
    void setName(const QString& name);
    void setColor(const QString& color);

Q_SIGNALS:
    void nameChanged();
    void colorChanged();

private:
    // The entry's record; null without entry or while not valid.
    const MatrixGroupData* Stored() const;

    MatrixGroupEntry* m_entry;
    MatrixGroupData m_buffer;
};
} // namespace OrvAdmin::Ui
