#pragma once
// What a table proxy needs of any item model that shows one role per
// column: its columns, a property that changes when the columns do, the
// model itself and the row that shows a given entry. Implemented next to
// `QAbstractItemModel` (the item-model base first, this second). QML hands
// an implementing model to a proxy through a property of this type.
//
// Also the header scheme all these models share: a horizontal header cell
// answers the display role with {"text", "shortText", "value", "index"}.

#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractItemModel;

namespace OrvAdmin::Ui
{
class EntryBase;

// One column: the role whose data it shows, its header text (`name`, also
// the name among the available columns) and its compact header text
// (`title`).
struct ColumnDescriptor
{
    int role = -1;
    QString name;
    QString title;

    bool operator==(const ColumnDescriptor& other) const = default;
};
using ColumnDescriptors = std::vector<ColumnDescriptor>;

class IBaseItemModel
{
    // A gadget so that the module's registration sees the interface.
    Q_GADGET
    QML_INTERFACE

public:
    virtual ~IBaseItemModel() = default;

    // The columns in column order; column k is element k.
    virtual const ColumnDescriptors& getColumnDescriptors() const = 0;
    // The model's available columns; a proxy observes it and rebuilds its
    // columns whenever it changes.
    virtual QBindable<QVariantList> bindableAvailableColumns() = 0;
    // The model that carries this interface.
    virtual QAbstractItemModel* getItemModel() = 0;
    // The row (column 0) that shows the entry; invalid for an entry the
    // model does not show.
    virtual QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const = 0;

    // The row of the entry at a QML entry address; invalid for 0 and for an
    // address that is no live entry (the model is not asked then).
    QPersistentModelIndex getPersistentModelIndex(std::uint64_t entryAddress) const;
    // The role of a source column; -1 for a column outside the list. A model
    // that offers it to QML declares an invokable of the same name.
    int getColumnRole(int column) const;
};

// The shared column rules of the models that implement the interface.
// The column's role; -1 for a column outside the list.
int ColumnRoleAt(const ColumnDescriptors& columns, int column);
// Which keys a header cell carries: the table models add the column's
// "index" to "text", "shortText" and "value".
enum class HeaderKeys
{
    TextAndRole,
    TextRoleAndIndex,
};
// The horizontal header cell of `section` for the display role; invalid for
// any other orientation, role or section.
QVariant ColumnHeaderData(const ColumnDescriptors& columns, int section, Qt::Orientation orientation, int role,
                          HeaderKeys keys = HeaderKeys::TextRoleAndIndex);
// {"name", "role"} per column, in column order.
QVariantList AvailableColumnsOf(const ColumnDescriptors& columns);

// One column per item of `items`, titled and named by `text(item)` (the
// text in the interface language, where the builder translates it), its
// role `role(item)`.
template <class Items, class Role, class Text>
ColumnDescriptors TitledColumns(const Items& items, Role role, Text text)
{
    ColumnDescriptors columns;
    for (const auto& item : items)
    {
        const QString title = text(item);
        columns.push_back(ColumnDescriptor{role(item), title, title});
    }
    return columns;
}

// Keeps a model's column texts in the interface language. The texts are
// translated when the columns are built, so after each change of
// translators the columns are built again, `rebuilt` runs (a model updates
// what it derives from its columns there) and the model tells its views
// that the horizontal header and every cell may read differently: the views
// ask again only when told. Builds the columns once when made; a model makes
// it once the members the builder and `rebuilt` use are there.
class ColumnTextsFollower : public QObject
{
public:
    using Builder = std::function<ColumnDescriptors()>;

    ColumnTextsFollower(QAbstractItemModel& model, ColumnDescriptors& columns, Builder build,
                        std::function<void()> rebuilt = {});
    ~ColumnTextsFollower() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Rebuild();

    QAbstractItemModel& m_model;
    ColumnDescriptors& m_columns;
    Builder m_build;
    std::function<void()> m_rebuilt;
};
} // namespace OrvAdmin::Ui

// The id ends in "admin.IBaseItemModel": QML and `qobject_cast` find the
// interface by it.
#define OrvAdmin_Ui_IBaseItemModel_iid "org.orvanel.admin.IBaseItemModel"
Q_DECLARE_INTERFACE(OrvAdmin::Ui::IBaseItemModel, OrvAdmin_Ui_IBaseItemModel_iid)
