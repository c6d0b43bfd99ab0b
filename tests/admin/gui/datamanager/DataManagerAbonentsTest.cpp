// The abonent notifications of the data manager over a generated
// configuration: one changed field of a record gives its object's signals
// and its rows' roles (the fields of every kind's own block too), an equal
// record gives nothing, the edits an object
// holds survive notifications of other fields (for every kind of abonent
// object, the VX-604 microphone board among them), and the abonents a
// device gains or loses come and go as rows of a sound tree.

#include "DataManagerDeviceRecords.h"
#include "DataManagerFixture.h"

#include "entries/RoleNames.h"
#include "entries/SlotRoles.h"
#include "entryobjects/AbonentDectSpecificObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/AbonentSipProxySpecificObject.h"
#include "entryobjects/AbonentTrunkObject.h"
#include "entryobjects/AbonentVirtualSpecificObject.h"
#include "entryobjects/AbonentVx604SpecificMicObject.h"
#include "entryobjects/DeviceObject.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "qtsupport/QtText.h"
#include "rest_api/Device.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace datamanagertest
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

// Qt's model signals carry roles as plain int, so the case tables, the recorder and the
// comparisons all work in that type.
int AbonentsRole(Role role) { return static_cast<int>(role); }

// The order given is the order kept, and the lists are later compared whole with ==. A table entry
// written as {TreeTitleOrId, AbonentTitle} would fail where {AbonentTitle, TreeTitleOrId} passes,
// so new entries must follow the order in which the row reports its roles.
QList<int> AbonentsRoles(std::initializer_list<Role> roles)
{
    QList<int> list;
    for (const Role role : roles)
        list.append(AbonentsRole(role));
    return list;
}

// The roles every row of the device tree heard, per entry, in order,
// without the display and edit roles added for shown columns.
class AbonentsRowRecorder
{
public:
    // Recording starts here, so the place where a test creates the recorder decides what counts:
    // anything the model reports earlier, such as a preparing notification, is left out.
    explicit AbonentsRowRecorder(QAbstractItemModel& model)
    {
        // The connection is made without a receiver object, so Qt can't end it when the recorder
        // goes. The lambda holds the recorder's address, which also means a recorder must not be
        // copied or moved while it listens.
        m_connection = QObject::connect(&model, &QAbstractItemModel::dataChanged,
                                        [this](const QModelIndex& topLeft, const QModelIndex&, const QList<int>& roles) {
                                            // A change of a row is expected to start at column 0,
                                            // and a signal starting at another column is ignored
                                            // so that one change isn't counted per column. The key
                                            // is the entry of the top left index, so a signal that
                                            // spans several rows is filed under its first row.
                                            if (topLeft.column() == 0)
                                                heard[topLeft.internalPointer()].push_back(NamedRowRoles(roles));
                                        });
    }
    // The recorders live in a test's scope while the model belongs to the fixture's manager and
    // lives on. Without this disconnect a later dataChanged would call the lambda with the address
    // of a destroyed recorder.
    ~AbonentsRowRecorder() { QObject::disconnect(m_connection); }

    // Gives the role lists one entry heard, in the order of the signals, one list per signal. The
    // result is a copy, so it doesn't change with later notifications.
    std::vector<QList<int>> Of(const void* entry) const
    {
        // A lookup with find leaves the map as it is. The tests use the size of the map as the
        // number of rows that heard something, so asking about a silent row must not add a key for
        // it.
        const auto found = heard.find(entry);
        return found != heard.end() ? found->second : std::vector<QList<int>>{};
    }

    // Keyed by the entry's address. A key appears with the first signal of a row, so an empty map
    // means that no row was reported, and the size is the number of different rows, however often
    // each of them was reported.
    std::map<const void*, std::vector<QList<int>>> heard;

private:
    // Kept for the destructor, which needs the handle because a lambda can't be named again to
    // disconnect it.
    QMetaObject::Connection m_connection;
};

// The kinds of abonent objects, by the block the device type gives.
enum class AbonentsKind
{
    Plain,
    SipProxy,
    Dect,
    Vx604,
    // Shares its block with Vx604. KindOf tells the two apart by whether the block holds a
    // microphone board, so both need an abonent of their own in the generated configuration.
    Vx604Mic,
    Trunk,
    Virtual,
};

// The names appear in failure traces and also become the names of the parameterized edit tests.
// GoogleTest accepts only letters, digits and underscores there and wants them unique, so a new
// kind needs a name of that form.
const char* AbonentsKindName(AbonentsKind kind)
{
    // There is no default branch, which lets a compiler that checks switches over enums report a
    // kind added without a name.
    switch (kind)
    {
    case AbonentsKind::Plain:
        return "Plain";
    case AbonentsKind::SipProxy:
        return "SipProxy";
    case AbonentsKind::Dect:
        return "Dect";
    case AbonentsKind::Vx604:
        return "Vx604";
    case AbonentsKind::Vx604Mic:
        return "Vx604Mic";
    case AbonentsKind::Trunk:
        return "Trunk";
    case AbonentsKind::Virtual:
        return "Virtual";
    }
    // Reached just for a value that is no enumerator. As a test name it would be refused by
    // GoogleTest, so it serves as a marker in traces and not as a usable name.
    return "?";
}

// Sorts an entry by the alternative its specific data holds. An empty result means that the tests
// have no use for this abonent: AbonentOf compares it with a kind, finds them unequal and goes on
// to the next one.
std::optional<AbonentsKind> KindOf(const AbonentEntry& abonent)
{
    const AbonentSpecificData& specific = abonent.data.specific;
    // The case labels are positions in the entry's variant, and the same constants are used with
    // std::get in the cases below. The record's variant has its own numbering (1, 2, 19, 20 and 21
    // in this file), so the two sets must not be mixed.
    switch (specific.index())
    {
    case kAbonentNoSpecific:
        return AbonentsKind::Plain;
    case kAbonentSipProxySpecific:
        // A registration error would give the first notification a work
        // error line of its own.
        if (std::get<kAbonentSipProxySpecific>(specific).sipStatus == UiE::SipStatus::SipRegError)
            return std::nullopt;
        return AbonentsKind::SipProxy;
    case kAbonentDectSpecific:
        return AbonentsKind::Dect;
    case kAbonentVx604Specific:
        // The optional board decides: with a value the abonent is Vx604Mic, without one Vx604. The
        // edit case for the microphone reads the board without asking again and relies on this
        // choice.
        return std::get<kAbonentVx604Specific>(specific).micBoard ? AbonentsKind::Vx604Mic : AbonentsKind::Vx604;
    case kAbonentLinkedAbonentId:
        return AbonentsKind::Trunk;
    case kAbonentMappedAbonentId:
        return AbonentsKind::Virtual;
    // Takes in the alternatives the tests have no kind for, and also a variant left without a
    // value.
    default:
        return std::nullopt;
    }
}

// Written out by hand because C++ can't walk an enum. A new enumerator has to be added here as
// well, otherwise the test of the loaded records passes without having looked at that kind.
constexpr AbonentsKind kAbonentsAllKinds[] = {AbonentsKind::Plain, AbonentsKind::SipProxy, AbonentsKind::Dect,
                                               AbonentsKind::Vx604, AbonentsKind::Vx604Mic, AbonentsKind::Trunk,
                                               AbonentsKind::Virtual};

// Common ground of the abonent tests: a manager loaded with the generated configuration, a way to
// find an abonent by kind, the record it came from, and an object that shows it. A test usually
// takes these in that order, creates its recorders, sends a record through OnAbonentChanged and
// compares what was heard.
class DataManagerAbonentsTest : public DataManagerFixture
{
protected:
    void SetUp() override
    {
        // A custom attribute the abonents carry: a load starts with the
        // definitions.
        LoadTableAttribute(*manager);
        InstallTreeColumns();
        AttachTesters();
        LoadGenerated();
        // The values device creation derives for the rows (work errors, the
        // device's test mode), as a notification finds them.
        for (DeviceEntry* device : manager->GetDevices())
        {
            // The abonents come first and their device after them, since the device merges what
            // its abonents hold. The results are dropped because this only brings the stored
            // values up to date. Left undone, the first notification of a test would find them
            // changed and signal roles the test didn't ask for.
            for (AbonentEntry& abonent : device->abonents)
                (void)abonent.UpdateWorkError();
            (void)device->MergeAbonentWorkErrors();
            (void)device->UpdateTestModeAggregated();
        }
        // The load's own lines (devices of unknown types) are not the
        // tests' concern.
        errors.clear();
    }

    // Runs while the fixture and its manager still exist, so the objects go before the entries
    // they show. A QPointer becomes null when its object has already been destroyed, and deleting
    // null does nothing, so an object that died during the test isn't deleted twice.
    void TearDown() override
    {
        for (const QPointer<AbonentObject>& object : m_objects)
            delete object.data();
    }

    // The first abonent of the kind whose device shows it in a row of its
    // own, with a row in the tree.
    AbonentEntry& AbonentOf(AbonentsKind kind)
    {
        // The first match in the manager's device order is taken, so a test gets the same abonent
        // on each run of the same configuration. Asking FindAbonent for the id and comparing
        // addresses makes sure that a notification, which names its abonent by id, will reach this
        // very entry and no other.
        for (DeviceEntry* device : manager->GetDevices())
            if (!device->alwaysOneAbonent)
                for (AbonentEntry& abonent : device->abonents)
                    if (KindOf(abonent) == kind && manager->FindAbonent(abonent.data.abonentId) == &abonent)
                        return abonent;
        // Throwing makes GoogleTest report a failure. A configuration that has lost a kind is thus
        // noticed, where a skipped test would pass unseen.
        throw std::runtime_error(std::string("the configuration has no abonent of kind ") + AbonentsKindName(kind));
    }

    // The generated record the abonent was loaded from.
    static const RestApi::Abonent& RecordOf(const AbonentEntry& abonent)
    {
        // Ids are compared as QString because the record holds a wide string and the entry a Qt
        // one. An abonent that a test added itself has no generated record and ends in the
        // exception below.
        for (const RestApi::Device& device : GeneratedRecords().devices)
            for (const RestApi::Abonent& record : device.abonents)
                if (QtCommon::ToQString(record.id) == abonent.data.abonentId)
                    return record;
        throw std::runtime_error("no record for the abonent");
    }

    // A record that carries only the abonent's identity (and its custom
    // values as they are).
    static RestApi::Abonent BareRecord(const AbonentEntry& abonent)
    {
        // Builds the smallest record a notification can carry for this abonent. The optional
        // fields stay unset, which is how a record says nothing about a field, so whatever a test
        // sets afterwards is the one thing that can differ from the entry.
        const RestApi::Abonent& loaded = RecordOf(abonent);
        RestApi::Abonent record;
        record.id = loaded.id;
        record.deviceId = loaded.deviceId;
        // The custom values are a plain map with no unset state. Left empty, the map would look
        // the same as one whose values had been taken away, and the record would carry a second
        // change besides the one under test.
        record.customAttributeValues = loaded.customAttributeValues;
        return record;
    }

    // Fetches the object that shows the entry and remembers it for TearDown. The object follows
    // notifications from here on, so the tests call this before they send the record they want to
    // watch. Asking twice for the same abonent does no harm, because the remembered pointers are
    // cleared when their object is deleted.
    AbonentObject& ObjectOf(AbonentEntry& abonent)
    {
        AbonentObject* object = GetAbonentObject(*manager, abonent);
        m_objects.emplace_back(object);
        return *object;
    }

    // The rows the abonent's slots have.
    static std::vector<const SlotEntry*> SlotsOf(const AbonentEntry& abonent)
    {
        // Collects the addresses of the slots as the enumeration visits them. They are the keys
        // under which the recorder files the slot rows, and they point into the entry, so they are
        // of use only as long as its slots stay as they are.
        std::vector<const SlotEntry*> slots;
        abonent.EnumerateSlots([&](const SlotEntry& slot) { slots.push_back(&slot); });
        return slots;
    }

    // Listens from the construction of the fixture on, which is why SetUp empties it after the
    // load. In the tests argument 1 of a recorded signal is the text and argument 2 the type of
    // the error.
    QSignalSpy errors{&bridge, &QmlBridge::newErrorAdded};

private:
    // Holds what ObjectOf handed out. The pointers are guarded because an object may be gone
    // before the test ends.
    std::vector<QPointer<AbonentObject>> m_objects;
};

// ---------------------------------------------------------------------------
// One changed field

struct AbonentsFieldCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // Sets the field in the record to a value other than the entry's.
    std::function<void(RestApi::Abonent&, const AbonentEntry&)> change;
    // The roles the abonent's own row hears, in order. The roles expected on its slot rows are
    // derived from this list, so a case doesn't state them separately. An empty list means that
    // the row must stay silent.
    QList<int> abonentRoles;
    // Roles heard by the device's row. When the list isn't empty, the test also expects them on
    // the abonent's row, ahead of the abonent's own roles.
    QList<int> deviceRoles;
    // Compared as a whole set: a missing signal fails the case and so does an extra one, while
    // order and repetition don't count. An empty set demands that the object says nothing.
    std::set<QString> objectSignals;
    // Reads the entry's value as the record gave it.
    std::function<bool(const RestApi::Abonent&, const AbonentEntry&)> stored;
    // The kind of abonent whose record changes.
    AbonentsKind kind = AbonentsKind::Plain;
    // A record the entry takes first, before the change is watched.
    std::function<void(RestApi::Abonent&, const AbonentEntry&)> before = nullptr;
};

// Appending a suffix gives a different text whatever the entry holds, an empty one included:
// "Desk" becomes "Desk-x" and "" becomes "-x". A fixed text could by chance equal the generated
// value and change nothing.
std::wstring AbonentsOther(const QString& text) { return QtCommon::ToStdWString(text + QStringLiteral("-x")); }

// std::get throws when the entry holds another block, so the cases that use this must name the
// kind SipProxy.
const AbonentSipProxySpecificData& AbonentsSipOf(const AbonentEntry& abonent)
{
    return std::get<kAbonentSipProxySpecific>(abonent.data.specific);
}

// Builds the table before any fixture exists, so no value of an entry can be written into it.
// Every change is a function that reads the entry when the test runs and derives a different value
// from it. The helper lambdas are captured by value, because the cases outlive this function and
// its locals.
std::vector<AbonentsFieldCase> AbonentsFieldCases()
{
    using R = RestApi::Abonent;
    using A = AbonentEntry;
    // An unset optional gives false and not an exception, so a change that left its field unset
    // shows up as a failed comparison.
    const auto text = [](const std::optional<std::wstring>& value, const QString& stored) {
        return value && QtCommon::ToQString(*value) == stored;
    };
    // A flag the record turns over, heard only by the object.
    const auto flag = [](const char* name, std::optional<bool> R::*field, bool AbonentData::*stored,
                         const char* signal) -> AbonentsFieldCase {
        // The pointers to members let one helper serve every plain flag: the record gets the
        // opposite of what the entry holds. With the entry at true the record carries false, and
        // after the notification both must be false. The two empty lists say that no row shows
        // such a flag.
        return {name, [=](R& r, const A& a) { r.*field = !(a.data.*stored); }, {}, {}, {signal},
                [=](const R& r, const A& a) { return *(r.*field) == a.data.*stored; }};
    };
    // The tap service on with the TapOut mode.
    const auto tapOut = [](R& r, const A&) {
        // Used as the record sent before the watched one. It puts the entry in a known mode, so
        // that switching the service off afterwards is a real change. Without it the entry might
        // already be at Disabled and the expected signal wouldn't come.
        r.enableLogTapService = true;
        r.logServiceTapMode = OrvanelCommon::IntercomTapMode::TapOut;
    };
    // A text or list of a SIP abonent's block, heard by the object as its
    // signal (a list as its list object's reload).
    const auto sipText = [](const char* name, std::optional<std::wstring> RestApi::AbonentSipProxySpecific::*field,
                            QString AbonentSipProxySpecificData::*stored, const char* signal) -> AbonentsFieldCase {
        // emplace puts a fresh block with all its fields unset into the record and then fills the
        // one field. The new text is derived from the entry and not from the record, so nothing is
        // lost when the block is replaced.
        return {name,
                [=](R& r, const A& a) { r.specific.emplace<1>().*field = AbonentsOther(AbonentsSipOf(a).*stored); },
                {},
                {},
                {signal},
                [=](const R& r, const A& a) { return QtCommon::ToQString(*(std::get<1>(r.specific).*field)) == AbonentsSipOf(a).*stored; },
                AbonentsKind::SipProxy};
    };
    // Takes a function where sipText takes a pointer to a member, because the numbers are stored
    // as structures and have to be turned into a list of texts before they can be compared.
    const auto sipList = [](const char* name,
                            std::optional<std::vector<std::wstring>> RestApi::AbonentSipProxySpecific::*field,
                            std::function<QStringList(const AbonentSipProxySpecificData&)> stored) -> AbonentsFieldCase {
        return {name,
                [=](R& r, const A& a) {
                    // A list in a record stands for the whole list, so it starts with the entry's
                    // present items. An entry with "101" gives a record with "101" and
                    // "added-by-test", and an empty entry gives the added item alone, which still
                    // differs.
                    std::vector<std::wstring> list;
                    for (const QString& item : stored(AbonentsSipOf(a)))
                        list.push_back(QtCommon::ToStdWString(item));
                    // Added at the end, because the check looks at the last item of the stored
                    // list. That also shows that the order of the record is kept.
                    list.push_back(L"added-by-test");
                    r.specific.emplace<1>().*field = list;
                },
                {},
                {},
                {},
                [=](const R&, const A& a) { return stored(AbonentsSipOf(a)).endsWith(QStringLiteral("added-by-test")); },
                AbonentsKind::SipProxy};
    };
    // The counterpart of sipText for the DECT block, which sits at position 19 of the record's
    // variant.
    const auto dectText = [](const char* name, std::optional<std::wstring> RestApi::AbonentDectSpecific::*field,
                             QString AbonentDectSpecificData::*stored, const char* signal) -> AbonentsFieldCase {
        // The return type is spelled out because a lambda without it would return a copy of the
        // whole block each time the entry is read.
        const auto block = [](const A& a) -> const AbonentDectSpecificData& {
            return std::get<kAbonentDectSpecific>(a.data.specific);
        };
        return {name,
                [=](R& r, const A& a) { r.specific.emplace<19>().*field = AbonentsOther(block(a).*stored); },
                {},
                {},
                {signal},
                [=](const R& r, const A& a) {
                    return QtCommon::ToQString(*(std::get<19>(r.specific).*field)) == block(a).*stored;
                },
                AbonentsKind::Dect};
    };
    // The noise gate block with the entry's values, for a row to change one.
    const auto gate = [](R& r, const A& a) -> RestApi::NoiseGateParams& {
        // The members of this block are plain numbers and a flag with no unset state, so a block
        // can't carry just one of them. All three are filled from the entry first; a block with
        // only the threshold set would bring default values for the other two and change up to
        // three things at once.
        RestApi::NoiseGateParams& params = r.noiseGateParams.emplace();
        params.Enabled = a.data.noiseGateEnabled;
        params.ThresholdDb = a.data.noiseGateThresholdDb;
        params.DelayMs = a.data.noiseGateDelayMs;
        // The reference points into the record, so the caller's -= or assignment changes the value
        // that will be sent. With a stored threshold of -40 the NoiseGateThreshold case sends -44
        // and leaves the flag and the delay as they are.
        return params;
    };
    // Each row reads: name, change, roles of the abonent's row, roles of the device's row, signals
    // of the object, check of the stored value, and where needed the kind and a preparing record.
    // The InGain row, for example, turns a stored 0 into 3, expects the role AbonentInGain, no
    // device role and two signals, and then compares the entry with the record.
    return {
        {"Title", [](R& r, const A& a) { r.title = AbonentsOther(a.data.title); },
         AbonentsRoles({Role::AbonentTitle, Role::TreeTitleOrId}), {}, {"titleChanged"},
         [text](const R& r, const A& a) { return text(r.title, a.data.title); }},
        {"InGain", [](R& r, const A& a) { r.inGain = a.data.inGain + 3.0f; }, AbonentsRoles({Role::AbonentInGain}), {},
         {"inGainChanged", "gainApplied"}, [](const R& r, const A& a) { return *r.inGain == a.data.inGain; }},
        {"OutGain", [](R& r, const A& a) { r.outGain = a.data.outGain - 3.0f; }, AbonentsRoles({Role::AbonentOutGain}),
         {}, {"outGainChanged", "gainApplied"}, [](const R& r, const A& a) { return *r.outGain == a.data.outGain; }},
        {"Enabled", [](R& r, const A& a) { r.enabled = !a.data.enabled; },
         AbonentsRoles({Role::AbonentEnabled, Role::Enabled}), {}, {"enabledChanged", "enabledOnServerChanged"},
         [](const R& r, const A& a) { return *r.enabled == a.data.enabled; }},
        {"AudioIoNum", [](R& r, const A& a) { r.audioIoNum = a.data.audioIoNum + 7; },
         AbonentsRoles({Role::TreeTitleOrId}), {}, {"audioIoNumChanged"},
         [](const R& r, const A& a) { return *r.audioIoNum == a.data.audioIoNum; }},
        {"Alias", [](R& r, const A& a) { r.alias = AbonentsOther(a.data.alias); }, AbonentsRoles({Role::AbonentAlias}),
         {}, {"aliasChanged"}, [text](const R& r, const A& a) { return text(r.alias, a.data.alias); }},
        {"Comment", [](R& r, const A& a) { r.comment = AbonentsOther(a.data.comment); }, AbonentsRoles({Role::Comment}),
         {}, {"commentChanged"}, [text](const R& r, const A& a) { return text(r.comment, a.data.comment); }},
        {"GroupId", [](R& r, const A& a) { r.groupId = AbonentsOther(a.data.matrixGroupId); },
         AbonentsRoles({Role::AbonentMatrixGroupName, Role::AbonentMatrixGroupColor}), {},
         {"matrixGroupIdChanged", "matrixGroupNameChanged"},
         [text](const R& r, const A& a) { return text(r.groupId, a.data.matrixGroupId); }},
        {"Available", [](R& r, const A& a) { r.available = !a.data.available; },
         AbonentsRoles({Role::AbonentAvailable}), {}, {"availableChanged"},
         [](const R& r, const A& a) { return *r.available == a.data.available; }},
        {"ShowGroup", [](R& r, const A& a) { r.showGroup = !a.data.showGroup; }, {}, {}, {"showGroupChanged"},
         [](const R& r, const A& a) { return *r.showGroup == a.data.showGroup; }},
        {"ShowAlias", [](R& r, const A& a) { r.showAlias = !a.data.showAlias; }, AbonentsRoles({Role::AbonentAlias}),
         {}, {"showAliasChanged"}, [](const R& r, const A& a) { return *r.showAlias == a.data.showAlias; }},
        {"EnableLogging", [](R& r, const A& a) { r.enableLogging = !a.data.enableLogging; }, {}, {},
         {"enableLoggingChanged"}, [](const R& r, const A& a) { return *r.enableLogging == a.data.enableLogging; }},
        {"EnableEchoCanceller", [](R& r, const A& a) { r.enableEchoCanceller = !a.data.enableEchoCanceller; }, {}, {},
         {"enableEchoCancellerChanged"},
         [](const R& r, const A& a) { return *r.enableEchoCanceller == a.data.enableEchoCanceller; }},
        {"AudioProcessorResetInterval",
         [](R& r, const A& a) { r.audioProcessorResetIntervalSeconds = a.data.audioProcessorResetIntervalSeconds + 5; },
         {}, {}, {"audioProcessorResetIntervalSecondsChanged"},
         [](const R& r, const A& a) {
             return *r.audioProcessorResetIntervalSeconds == a.data.audioProcessorResetIntervalSeconds;
         }},
        {"MuteIn", [](R& r, const A& a) { r.muteIn = !a.data.muteIn; }, AbonentsRoles({Role::VolumeOffStateIcon}),
         AbonentsRoles({Role::VolumeOffStateIcon}), {"muteInChanged"},
         [](const R& r, const A& a) { return *r.muteIn == a.data.muteIn; }},
        {"GlobalAutoMuteEnabled", [](R& r, const A& a) { r.globalAutoMuteEnabled = !a.data.globalAutoMuteEnabled; },
         AbonentsRoles({Role::AbonentGlobalAutoMuteEnabled}), {}, {"globalAutoMuteEnabledChanged"},
         [](const R& r, const A& a) { return *r.globalAutoMuteEnabled == a.data.globalAutoMuteEnabled; }},
        {"NoiseGateThreshold",
         [gate](R& r, const A& a) { gate(r, a).ThresholdDb -= 4.0f; },
         AbonentsRoles({Role::NoiseGateThresholdDb}), {}, {"noiseGateThresholdDbChanged"},
         [](const R& r, const A& a) { return r.noiseGateParams->ThresholdDb == a.data.noiseGateThresholdDb; }},
        {"VoxActivationLevel",
         [](R& r, const A& a) {
             // Here the members inside the block are optional themselves, unlike those of the
             // noise gate. An empty block with one member set is therefore a change of that member
             // alone, and the others needn't be copied from the entry.
             r.voxThresholds.emplace();
             r.voxThresholds->SignalActivationLevel = a.data.signalActivationLevel + 2.0f;
         },
         {}, {}, {"signalActivationLevelChanged"},
         [](const R& r, const A& a) { return *r.voxThresholds->SignalActivationLevel == a.data.signalActivationLevel; }},
        {"DynamicPartners",
         [](R& r, const A& a) {
             // The record's set replaces the stored partners, so the present ones are copied
             // first. Leaving them out would turn an addition into a removal as well.
             std::set<std::wstring> partners;
             for (const QString& partner : a.data.dynamicPartners)
                 partners.insert(QtCommon::ToStdWString(partner));
             // A std::set orders its items by value, so the added partner may land anywhere. The
             // check therefore asks whether it is contained and not whether it is last.
             partners.insert(L"partner-added-by-test");
             r.dynamicPartners = partners;
         },
         {}, {}, {"dynamicPartnersChanged"},
         [](const R&, const A& a) { return a.data.dynamicPartners.contains(QStringLiteral("partner-added-by-test")); }},
        {"EnableDbLogging", [](R& r, const A& a) { r.enableDbLogging = !a.data.enableDBLogging; }, {}, {},
         {"enableDBLoggingChanged"}, [](const R& r, const A& a) { return *r.enableDbLogging == a.data.enableDBLogging; }},
        flag("WriteAudioLogsToRootFolder", &R::writeAudioLogsToRootFolder, &AbonentData::writeAudioLogsToRootFolder,
             "writeAudioLogsToRootFolderChanged"),
        flag("EnableNoiseSuppression", &R::enableNoiseSuppression, &AbonentData::enableNoiseSuppression,
             "enableNoiseSuppressionChanged"),
        {"NsLevel",
         [](R& r, const A& a) {
             // High goes to Low and every other level goes to High, so the record differs from the
             // entry whatever was generated.
             r.nsLevel = a.data.nsLevel == OrvanelCommon::Ui::NoiseReductionLevel::High ? OrvanelCommon::NsLevel::Low
                                                                                        : OrvanelCommon::NsLevel::High;
         },
         {}, {}, {"nsLevelChanged"},
         [](const R& r, const A& a) { return static_cast<int>(*r.nsLevel) == static_cast<int>(a.data.nsLevel); }},
        flag("EnableGainControl", &R::enableGainControl, &AbonentData::enableGainController,
             "enableGainControllerChanged"),
        flag("EnableTransientSuppression", &R::enableTransientSuppression, &AbonentData::enableTransientSuppression,
             "enableTransientSuppressionChanged"),
        {"MuteOut", [](R& r, const A& a) { r.muteOut = !a.data.muteOut; }, AbonentsRoles({Role::VolumeOffStateIcon}),
         AbonentsRoles({Role::VolumeOffStateIcon}), {"muteOutChanged"},
         [](const R& r, const A& a) { return *r.muteOut == a.data.muteOut; }},
        {"GlobalAutoMuteLevelDb",
         [](R& r, const A& a) { r.globalAutoMuteLevelDb = static_cast<std::int32_t>(a.data.globalAutoMuteLevelDb) - 7; },
         {}, {}, {"globalAutoMuteLevelDbChanged"},
         [](const R& r, const A& a) {
             // The record holds a whole number and the entry a float. The change cuts the stored
             // level to an integer and takes 7 off, so -30.5 becomes -37. The cut moves the value
             // by less than one, which can't undo the step of 7. The record's value is turned back
             // into a float for the comparison.
             return static_cast<float>(*r.globalAutoMuteLevelDb) == a.data.globalAutoMuteLevelDb;
         }},
        {"NoiseGateEnabled",
         [gate](R& r, const A& a) { gate(r, a).Enabled = !a.data.noiseGateEnabled; },
         AbonentsRoles({Role::NoiseGateEnabled}), {}, {"noiseGateEnabledChanged"},
         [](const R& r, const A& a) { return r.noiseGateParams->Enabled == a.data.noiseGateEnabled; }},
        {"NoiseGateDelay",
         [gate](R& r, const A& a) { gate(r, a).DelayMs += 250.0f; },
         {}, {}, {"noiseGateDelayMsChanged"},
         [](const R& r, const A& a) { return r.noiseGateParams->DelayMs == a.data.noiseGateDelayMs; }},
        flag("UseOwnVoxThresholds", &R::useOwnVoxThresholds, &AbonentData::useOwnVoxThresholds,
             "useOwnVoxThresholdsChanged"),
        {"VoxDeactivationCount",
         [](R& r, const A& a) {
             r.voxThresholds.emplace();
             // The record counts unsigned and the entry signed, hence the casts here and in the
             // check. A stored 3 is sent as 12.
             r.voxThresholds->SignalDeactivationCount = static_cast<std::uint32_t>(a.data.signalDeactivationCount + 9);
         },
         {}, {}, {"signalDeactivationCountChanged"},
         [](const R& r, const A& a) {
             return static_cast<std::int32_t>(*r.voxThresholds->SignalDeactivationCount) == a.data.signalDeactivationCount;
         }},
        {"VoxDeactivationLevel",
         [](R& r, const A& a) {
             r.voxThresholds.emplace();
             r.voxThresholds->SignalDeactivationLevel = a.data.signalDeactivationLevel - 2.0f;
         },
         {}, {}, {"signalDeactivationLevelChanged"},
         [](const R& r, const A& a) {
             return *r.voxThresholds->SignalDeactivationLevel == a.data.signalDeactivationLevel;
         }},
        flag("CanManageDynamicConnections", &R::canManageDynamicConnections, &AbonentData::canManageDynamicConnections,
             "canManageDynamicConnectionsChanged"),
        // The members' allowed modes follow the inputs and outputs; the
        // row's VU indicator too.
        {"AudioIoMode",
         [](R& r, const A& a) {
             // The choice compares with the entry's enum and assigns from the record's, which are
             // two separate types. Stereo becomes mono and any other mode becomes stereo.
             r.audioIoMode = a.data.audioIoMode == UiE::AudioIoMode::StereoIo ? OrvanelCommon::AudioIoMode::MonoIo
                                                                            : OrvanelCommon::AudioIoMode::StereoIo;
         },
         AbonentsRoles({Role::VuIndicator, Role::TreeTitleOrId}), {},
         {"audioIoModeChanged", "availableLogServiceTapModesChanged"},
         [](const R& r, const A& a) {
             // The modes are translated by name, so the check doesn't depend on the two enums
             // having the same numbers. It covers just the two modes the change can send.
             return a.data.audioIoMode == (*r.audioIoMode == OrvanelCommon::AudioIoMode::MonoIo
                                               ? UiE::AudioIoMode::MonoIo
                                               : UiE::AudioIoMode::StereoIo);
         }},
        // The tap mode counts while the tap service is on.
        {"LogTapServiceOn",
         [](R& r, const A& a) {
             // Service and mode travel together, because a mode sent without the service has no
             // effect on what the object shows; the LogTapModeWithoutService row below tests that.
             r.enableLogTapService = true;
             // TapIn turns into TapOut, and everything else, Disabled included, into TapIn. Both
             // results differ from what is stored, so no preparing record is needed.
             r.logServiceTapMode = a.data.logServiceTapMode == UiE::ServiceTapMode::TapIn
                                       ? OrvanelCommon::IntercomTapMode::TapOut
                                       : OrvanelCommon::IntercomTapMode::TapIn;
         },
         {}, {}, {"logServiceTapModeChanged"},
         [](const R& r, const A& a) {
             // Compared by number, which requires that the two enums count their modes alike.
             return static_cast<int>(a.data.logServiceTapMode) == static_cast<int>(*r.logServiceTapMode);
         }},
        {"LogTapServiceOff", [](R& r, const A&) { r.enableLogTapService = false; }, {}, {},
         {"logServiceTapModeChanged"},
         [](const R&, const A& a) { return a.data.logServiceTapMode == UiE::ServiceTapMode::Disabled; },
         AbonentsKind::Plain, tapOut},
        {"LogTapServiceWithoutMode", [](R& r, const A&) { r.enableLogTapService = true; }, {}, {},
         {"logServiceTapModeChanged"},
         [](const R&, const A& a) { return a.data.logServiceTapMode == UiE::ServiceTapMode::Disabled; },
         AbonentsKind::Plain, tapOut},
        {"LogTapModeWithoutService",
         [](R& r, const A&) { r.logServiceTapMode = OrvanelCommon::IntercomTapMode::TapIn; }, {}, {}, {},
         [](const R&, const A& a) { return a.data.logServiceTapMode == UiE::ServiceTapMode::TapOut; },
         AbonentsKind::Plain, tapOut},
        // Only the IFB matrix shows on the object.
        {"MatricesIfb",
         [](R& r, const A& a) {
             // The map is sent whole, so the change works on a copy of the stored one. A map with
             // the one altered matrix alone would drop the roles in all the others.
             auto matrices = a.data.matrices;
             // The index operator creates the matrix when the abonent has no role in it yet. The
             // new value is the opposite of what IfbRole reports, so the object's signal has a
             // real difference to follow.
             matrices[AbonentData::kIfbMatrix].IsSource = !a.data.IfbRole().IsSource;
             r.matrices = matrices;
         },
         {}, {}, {"isIfbSourceChanged"}, [](const R& r, const A& a) { return a.data.matrices == *r.matrices; }},
        {"MatricesOther",
         [](R& r, const A& a) {
             auto matrices = a.data.matrices;
             // The matrix is new to the abonent, so the stored map surely changes, while the case
             // expects neither a signal nor a role. The check of the stored value is what proves
             // that the notification was taken in.
             matrices[L"matrix-added-by-test"].IsDestination = true;
             r.matrices = matrices;
         },
         {}, {}, {}, [](const R& r, const A& a) { return a.data.matrices == *r.matrices; }},
        // Custom values: the column of the attribute.
        {"CustomAttributeValue",
         [](R& r, const A&) { r.customAttributeValues[kTableAttributeId] = L"value-by-test"; },
         {kTableAttributeRole}, {}, {},
         [](const R&, const A& a) { return a.customAttributeValues == QStringList{QStringLiteral("value-by-test")}; }},
        {"CustomAttributeValueOfNoAttribute",
         [](R& r, const A&) { r.customAttributeValues[L"no-such-attribute"] = L"value-by-test"; }, {}, {}, {},
         [](const R&, const A& a) { return a.customAttributeValues == QStringList{QString()}; }},
        // The blocks of the abonents' kinds.
        sipText("SipDomain", &RestApi::AbonentSipProxySpecific::domain, &AbonentSipProxySpecificData::domain,
                "domainChanged"),
        sipText("SipLogin", &RestApi::AbonentSipProxySpecific::login, &AbonentSipProxySpecificData::login,
                "loginChanged"),
        sipText("SipUserName", &RestApi::AbonentSipProxySpecific::userName, &AbonentSipProxySpecificData::userName,
                "userNameChanged"),
        sipText("SipPassword", &RestApi::AbonentSipProxySpecific::password, &AbonentSipProxySpecificData::password,
                "passwordChanged"),
        sipText("SipTransportKey", &RestApi::AbonentSipProxySpecific::transportKey,
                &AbonentSipProxySpecificData::transportKey, "transportKeyChanged"),
        sipList("SipAssistNumbers", &RestApi::AbonentSipProxySpecific::assistNumbers,
                [](const AbonentSipProxySpecificData& d) {
                    // Takes the texts out of the number structures so that sipList can treat them
                    // like the two plain lists.
                    QStringList numbers;
                    for (const SipNumberData& number : d.sipNumbers)
                        numbers.append(number.number);
                    return numbers;
                }),
        sipList("SipAssistAbonentIds", &RestApi::AbonentSipProxySpecific::assistAbonentIds,
                [](const AbonentSipProxySpecificData& d) { return d.assistAbonentIds; }),
        sipList("SipProxiesList", &RestApi::AbonentSipProxySpecific::proxiesList,
                [](const AbonentSipProxySpecificData& d) { return d.sipProxies; }),
        {"SipStatus",
         [](R& r, const A& a) {
             // Online becomes Connecting and every other status becomes Online. Neither is the
             // registration error, which would bring an error line and more roles than the icon's.
             r.specific.emplace<1>().status = AbonentsSipOf(a).sipStatus == UiE::SipStatus::Online
                                                  ? OrvanelCommon::SipStatus::Connecting
                                                  : OrvanelCommon::SipStatus::Online;
         },
         AbonentsRoles({Role::SpecificIcon}), {}, {"sipStatusChanged"},
         [](const R& r, const A& a) {
             return AbonentsSipOf(a).sipStatus == (*std::get<1>(r.specific).status == OrvanelCommon::SipStatus::Online
                                               ? UiE::SipStatus::Online
                                               : UiE::SipStatus::Connecting);
         },
         AbonentsKind::SipProxy},
        {"SipCallActionOnBusy",
         [](R& r, const A& a) {
             // Join turns into Reject and anything else into Join, so the action sent is different
             // from the stored one.
             r.specific.emplace<1>().callActionOnBusy = AbonentsSipOf(a).callActionOnBusy == UiE::CallActionOnBusyAbonent::Join
                                                            ? OrvanelCommon::CallActionOnBusyAbonent::Reject
                                                            : OrvanelCommon::CallActionOnBusyAbonent::Join;
         },
         {}, {}, {"callActionOnBusyChanged"},
         [](const R& r, const A& a) {
             return static_cast<int>(AbonentsSipOf(a).callActionOnBusy) ==
                    static_cast<int>(*std::get<1>(r.specific).callActionOnBusy);
         },
         AbonentsKind::SipProxy},
        {"Vx604BoardType",
         [](R& r, const A& a) {
             // AES turns into Analog and any other board into AES. The microphone type is left out
             // because it comes with a block of its own and belongs to the other kind.
             r.specific.emplace<2>().boardType =
                 std::get<kAbonentVx604Specific>(a.data.specific).boardType == UiE::Vx604BoardType::AES
                     ? OrvanelCommon::Vx604BoardType::Analog
                     : OrvanelCommon::Vx604BoardType::AES;
         },
         {}, {}, {"boardTypeChanged"},
         [](const R& r, const A& a) {
             return std::get<kAbonentVx604Specific>(a.data.specific).boardType ==
                    (*std::get<2>(r.specific).boardType == OrvanelCommon::Vx604BoardType::AES ? UiE::Vx604BoardType::AES
                                                                                            : UiE::Vx604BoardType::Analog);
         },
         AbonentsKind::Vx604},
        {"TrunkLinkedAbonent",
         [](R& r, const A& a) {
             // Unlinked, or linked to itself: no abonent is missing.
             const QString& linked = std::get<kAbonentLinkedAbonentId>(a.data.specific);
             OrvanelCommon::IntercomAbonentRef ref;
             // An empty stored id is replaced by the abonent's own id, and a stored id by an empty
             // one. With "" stored and the abonent "a1" the record links to "a1"; with "b2" stored
             // it carries "". Both differ from the entry and neither names an abonent that doesn't
             // exist.
             ref.Id = linked.isEmpty() ? QtCommon::ToStdWString(a.data.abonentId) : std::wstring();
             r.specific.emplace<21>().linkedAbonentRef = ref;
         },
         {}, {}, {"linkedAbonentIdChanged"},
         [](const R& r, const A& a) {
             return std::get<kAbonentLinkedAbonentId>(a.data.specific) ==
                    QtCommon::ToQString(std::get<21>(r.specific).linkedAbonentRef->Id);
         },
         AbonentsKind::Trunk},
        {"VirtualMappedAbonent",
         [](R& r, const A& a) {
             // The suffix gives an id that differs from the stored one. Two signals are expected,
             // since a changed mapping also affects the list of abonents offered for it.
             r.specific.emplace<20>().mappedAboId = AbonentsOther(std::get<kAbonentMappedAbonentId>(a.data.specific));
         },
         {}, {}, {"mappedAboIdChanged", "otherAboIdForMappingChanged"},
         [](const R& r, const A& a) {
             return std::get<kAbonentMappedAbonentId>(a.data.specific) ==
                    QtCommon::ToQString(*std::get<20>(r.specific).mappedAboId);
         },
         AbonentsKind::Virtual},
        dectText("DectUnitId", &RestApi::AbonentDectSpecific::dectUnitId, &AbonentDectSpecificData::dectUnitId,
                 "dectUnitIdChanged"),
        dectText("DectDeviceChannelId", &RestApi::AbonentDectSpecific::deviceChannelId,
                 &AbonentDectSpecificData::connectedDeviceChannelId, "connectedDeviceChannelIdChanged"),
        dectText("DectDeviceId", &RestApi::AbonentDectSpecific::deviceId, &AbonentDectSpecificData::connectedDeviceId,
                 "connectedDeviceIdChanged"),
        {"DectIsolatedChannelMode",
         [](R& r, const A& a) {
             // The block carries this one flag, reversed, and leaves its texts and states unset.
             r.specific.emplace<19>().isolatedChannelModeEnabled =
                 !std::get<kAbonentDectSpecific>(a.data.specific).isolatedChannelModeEnabled;
         },
         {}, {}, {"isolatedChannelModeEnabledChanged"},
         [](const R& r, const A& a) {
             return std::get<kAbonentDectSpecific>(a.data.specific).isolatedChannelModeEnabled ==
                    *std::get<19>(r.specific).isolatedChannelModeEnabled;
         },
         AbonentsKind::Dect},
    };
}

// A class of its own is needed because GoogleTest doesn't let TEST_F and TEST_P share one suite.
// The base brings the loaded manager and the helpers, the interface brings GetParam.
class DataManagerAbonentFieldTest : public DataManagerAbonentsTest,
                                    public ::testing::WithParamInterface<AbonentsFieldCase>
{
};

// Sends one record with one changed field and compares everything that can be heard: the object,
// the abonent's row, the device's row, the slot rows, and that no other row speaks. The same
// record is then sent again and must be met with silence.
TEST_P(DataManagerAbonentFieldTest, OneChangedFieldGivesItsSignalsAndRowRoles)
{
    const AbonentsFieldCase& c = GetParam();
    AbonentEntry& abonent = AbonentOf(c.kind);
    DeviceEntry& device = *abonent.device;
    // Taken before any record is sent, so that the object has the entry's old values and can
    // notice the difference.
    AbonentObject& object = ObjectOf(abonent);
    if (c.before)
    {
        // The preparing record goes through the same notification as the real one. It is sent
        // before the recorders exist, so its own signals and roles don't enter the comparison.
        RestApi::Abonent before = BareRecord(abonent);
        c.before(before, abonent);
        manager->OnAbonentChanged(before);
    }
    // An object with edits of its own would hold on to them and might not follow the record, so
    // the expectations below apply only to an unmodified one.
    ASSERT_FALSE(object.modified());
    // Built after the preparing record has been taken in, because the change derives its value
    // from what the entry holds now.
    RestApi::Abonent record = BareRecord(abonent);
    c.change(record, abonent);

    AbonentsRowRecorder rows(manager->DevAboSlotTree());
    ObjectSignalRecorder objectSignals({&object});
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixAbonentDataChanged);
    manager->OnAbonentChanged(record);

    EXPECT_TRUE(c.stored(record, abonent)) << "the entry holds the record's value";
    EXPECT_EQ(objectSignals.Heard(), c.objectSignals);
    EXPECT_FALSE(object.modified()) << "the object follows its entry";

    // The abonent's row hears its roles once (and the device's roles once
    // more, through the device's abonents).
    std::vector<QList<int>> expectedOwn;
    // The device's roles are put first because the abonent's row hears them before its own. For
    // MuteIn the expected result is two lists, each with VolumeOffStateIcon; for Title it is a
    // single list with the two title roles.
    if (!c.deviceRoles.isEmpty())
        expectedOwn.push_back(c.deviceRoles);
    if (!c.abonentRoles.isEmpty())
        expectedOwn.push_back(c.abonentRoles);
    EXPECT_EQ(rows.Of(&abonent), expectedOwn);
    // The device's row hears its roles once or stays silent. The abonent's roles must not appear
    // on it.
    EXPECT_EQ(rows.Of(&device), c.deviceRoles.isEmpty() ? std::vector<QList<int>>{}
                                                         : std::vector<QList<int>>{c.deviceRoles});
    // Its slots hear the roles a slot row shows.
    QList<int> slotRoles;
    // IsSlotExcludedRole decides which roles a slot row doesn't show. The rest keep their order,
    // so this list can be compared directly with what a slot heard. If nothing is left, the slots
    // must not have been reported.
    for (const int role : c.abonentRoles)
        if (!IsSlotExcludedRole(static_cast<unsigned int>(role)))
            slotRoles.append(role);
    // The last list is the one compared, so what a slot may have heard earlier through its device
    // isn't judged here.
    for (const SlotEntry* slot : SlotsOf(abonent))
        if (slotRoles.isEmpty())
            EXPECT_TRUE(rows.Of(slot).empty()) << slot->GetId().toStdString();
        else
            EXPECT_EQ(rows.Of(slot).back(), slotRoles) << slot->GetId().toStdString();
    // When the device has changed, its other abonents may rightly be reported too. The count of
    // remaining rows therefore makes sense only for cases without device roles.
    if (c.deviceRoles.isEmpty())
    {
        // Takes the rows already accounted for off the number of rows heard. A title change on an
        // abonent with two slots gives three rows, and 3 - 1 - 2 leaves 0. The type is unsigned,
        // so too few rows would wrap round to a huge number and fail just as well.
        std::size_t otherRows = rows.heard.size() - (expectedOwn.empty() ? 0 : 1);
        if (!slotRoles.isEmpty())
            otherRows -= SlotsOf(abonent).size();
        EXPECT_EQ(otherRows, 0u) << "no other row heard anything";
    }

    // An equal record after it: nothing more.
    const std::size_t heardRows = rows.heard.size();
    const std::set<QString> heardSignals = objectSignals.Heard();
    const int buttonSignals = buttons.count();
    // A second recorder starts empty, while the first still holds the signals of the change.
    ObjectSignalRecorder again({&object});
    // The record is the same as before, but the entry has taken its values in the meantime, so it
    // now describes no change at all.
    manager->OnAbonentChanged(record);
    EXPECT_EQ(rows.heard.size(), heardRows);
    EXPECT_TRUE(again.Heard().empty());
    EXPECT_EQ(buttons.count(), buttonSignals);
}

// The name of the case is used as the suffix of the test, which lets a single field be run or
// found in a report by its name.
INSTANTIATE_TEST_SUITE_P(Fields, DataManagerAbonentFieldTest, ::testing::ValuesIn(AbonentsFieldCases()),
                         [](const ::testing::TestParamInfo<AbonentsFieldCase>& info) { return info.param.name; });

// A notification must compare before it signals. The complete record an abonent was loaded from is
// sent again, for each kind, and neither its object, the rows, the matrix buttons nor the control
// cells may react.
TEST_F(DataManagerAbonentsTest, TheLoadedRecordOfEveryKindSignalsNothing)
{
    for (const AbonentsKind kind : kAbonentsAllKinds)
    {
        // All kinds run in the same test, so a failure inside the loop needs the kind's name to be
        // traced.
        SCOPED_TRACE(AbonentsKindName(kind));
        AbonentEntry& abonent = AbonentOf(kind);
        AbonentObject& object = ObjectOf(abonent);
        AbonentsRowRecorder rows(manager->DevAboSlotTree());
        ObjectSignalRecorder objectSignals({&object});
        QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixAbonentDataChanged);
        QSignalSpy cells(manager.get(), &IntercomDataManager::controlModelDataChanged);
        // The loaded record goes out with all its fields, not the bare one, so every value it
        // carries is compared with the stored one. A value that was stored in another form than
        // the one it is compared in would show up here as a change.
        manager->OnAbonentChanged(RecordOf(abonent));
        EXPECT_TRUE(rows.heard.empty());
        // Does nothing when the expectation above holds. When it fails, the loop names the roles
        // that were heard, which tells at once which field was taken for a change.
        for (const auto& [entry, lists] : rows.heard)
            for (const QList<int>& list : lists)
                for (int role : list)
                    ADD_FAILURE() << "heard " << RoleToName(role).toStdString();
        EXPECT_TRUE(objectSignals.Heard().empty());
        EXPECT_EQ(buttons.count(), 0);
        EXPECT_EQ(cells.count(), 0);
        EXPECT_FALSE(object.modified());
    }
    // Counted after the loop, so it covers the notifications of all the kinds together.
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(DataManagerAbonentsTest, AnUnknownAbonentOnlyWarns)
{
    RestApi::Abonent record;
    record.id = L"no-such-abonent";
    // Gives the record something to apply, so the silence of the rows comes from the unknown id
    // and not from an empty record.
    record.title = L"title";
    AbonentsRowRecorder rows(manager->DevAboSlotTree());
    manager->OnAbonentChanged(record);
    EXPECT_TRUE(rows.heard.empty());
    // An assertion and not an expectation, because the next lines read the first recorded error
    // and need it to exist.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(1).toString(), QStringLiteral("Unknown abonent changed, ignoring: no-such-abonent"));
    EXPECT_EQ(errors.at(0).at(2).toInt(), static_cast<int>(ErrorType::Warning));
}

TEST_F(DataManagerAbonentsTest, ATitleReachesTheMatrixButtonsAndAGroupTheControlCells)
{
    // An abonent on matrix buttons.
    AbonentEntry* onButtons = nullptr;
    // The test against nullptr keeps the first abonent found, since the two loops run on to the
    // end. The kind doesn't matter here, only that matrix buttons refer to the abonent.
    for (DeviceEntry* device : manager->GetDevices())
        for (AbonentEntry& abonent : device->abonents)
            if (onButtons == nullptr && !abonent.matrixButtons.empty())
                onButtons = &abonent;
    ASSERT_NE(onButtons, nullptr);
    QSignalSpy buttons(manager.get(), &IntercomDataManager::matrixAbonentDataChanged);
    QSignalSpy cells(manager.get(), &IntercomDataManager::controlModelDataChanged);
    RestApi::Abonent record = BareRecord(*onButtons);
    record.title = AbonentsOther(onButtons->data.title);
    manager->OnAbonentChanged(record);
    ASSERT_EQ(buttons.count(), 1);
    // The signal names the abonent by its id and then lists the roles to be read again.
    EXPECT_EQ(buttons.at(0).at(0).toString(), onButtons->data.abonentId);
    EXPECT_EQ(buttons.at(0).at(1).value<QList<int>>(), QList<int>{5}) << "the button's abonent title";
    EXPECT_EQ(cells.count(), 0) << "no control cell shows the abonent";

    // In a control cell, a group change reaches the cells and the buttons.
    onButtons->inControlCell = true;
    // The title is taken out so that the second record carries the group alone. The flag set above
    // stands in for a control cell that shows the abonent; it is what makes the manager announce
    // the change to the cells as well.
    record.title.reset();
    record.groupId = AbonentsOther(onButtons->data.matrixGroupId);
    manager->OnAbonentChanged(record);
    // The spies go on counting from the first part, so 2 means one further signal, and the new one
    // is at position 1.
    ASSERT_EQ(buttons.count(), 2);
    EXPECT_EQ(buttons.at(1).at(1).value<QList<int>>(), (QList<int>{12, 13}));
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0).at(0).toString(), onButtons->data.abonentId);
    EXPECT_EQ(cells.at(0).at(1).value<QList<int>>(), (QList<int>{Qt::UserRole + 5, Qt::UserRole + 6}));
}

// The device views order a device's abonents by their channel: an abonent
// moved to another channel (or mode) by a notification takes its new place
// in a sorted view, as a load would give it.
TEST_F(DataManagerAbonentsTest, AnAbonentGivenAnotherChannelTakesItsPlaceInTheSortedView)
{
    // A separate view on the manager's tree, sorted ascending by its first column. It is this view
    // and not the tree that has to move the row: the tree keeps its abonents in the device's
    // order.
    DevAboSlotSortFilterModel view;
    view.setSourceDevAboSlotTreeModel(&manager->DevAboSlotTree());
    view.sort(0, Qt::AscendingOrder);
    // Returns the entries under a device in the order the view shows them. The device's index is
    // mapped into the view, each child is mapped back to the tree, and the entry's address is read
    // from there. Addresses still identify an abonent after its channel has changed.
    const auto abonentsShown = [&view, this](const DeviceEntry& device) {
        const QModelIndex parent = view.mapFromSourceDataModel(manager->DevAboSlotTree().IndexOfEntry(&device));
        std::vector<const EntryBase*> rows;
        for (int row = 0; row < view.rowCount(parent); ++row)
            rows.push_back(static_cast<const EntryBase*>(
                view.mapToSourceDataModel(view.index(row, 0, parent)).internalPointer()));
        return rows;
    };
    AbonentEntry& moved = AbonentOf(AbonentsKind::Plain);
    DeviceEntry& device = *moved.device;
    std::vector<const EntryBase*> before = abonentsShown(device);
    // With a single row first and last would be the same place, and both cases would pass without
    // any sorting.
    ASSERT_GE(before.size(), 2u) << "the abonent's device shows several abonents";
    std::uint32_t lastChannel = 0;
    // The highest channel in use is the base for the numbers below, which keeps them clear of
    // every channel present.
    for (const AbonentEntry& abonent : device.abonents)
        lastChannel = std::max(lastChannel, abonent.data.audioIoNum);

    struct Case
    {
        const char* what;
        // Sets the new channel in a bare record; nothing else in it differs from the entry.
        std::function<void(RestApi::Abonent&)> change;
        bool last; // the moved abonent's row last (else first)
    };
    // The distance of 10 is larger than the 5 used for the abonents moved out of the way. If the
    // last channel is 8, those go to 13 and the moved abonent to 18, which is past them all; the
    // second case then takes it from 18 to 0.
    const Case cases[] = {
        {"past the device's last channel", [&](RestApi::Abonent& r) { r.audioIoNum = lastChannel + 10; }, true},
        {"before every other channel", [](RestApi::Abonent& r) { r.audioIoNum = 0u; }, false},
    };
    // Every other abonent off channel 0 first, so that channel 0 sorts first.
    for (AbonentEntry& abonent : device.abonents)
        if (&abonent != &moved && abonent.data.audioIoNum == 0u)
        {
            // Another abonent left on channel 0 would tie with the moved one in the second case,
            // and which of them came first would not be decided by the channel.
            RestApi::Abonent record = BareRecord(abonent);
            record.audioIoNum = lastChannel + 5;
            manager->OnAbonentChanged(record);
        }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RestApi::Abonent record = BareRecord(moved);
        c.change(record);
        manager->OnAbonentChanged(record);
        // Delivers events that are still queued, so that a sort put off to the event loop has
        // taken place before the rows are read.
        QCoreApplication::sendPostedEvents();
        const std::vector<const EntryBase*> rows = abonentsShown(device);
        ASSERT_EQ(rows.size(), before.size());
        // The place in the view is compared by address with the moved entry, at the end for the
        // first case and at the front for the second.
        EXPECT_EQ(c.last ? rows.back() : rows.front(), &moved);
    }
}

// A language switch offers the tap modes in the new language: a view that
// shows an abonent's hears so and reads them again.
TEST_F(DataManagerAbonentsTest, ALanguageSwitchAnnouncesTheOfferedTapModesAgain)
{
    AbonentObject& object = ObjectOf(AbonentOf(AbonentsKind::Plain));
    QSignalSpy offered(&object, &AbonentObject::availableLogServiceTapModesChanged);
    // The object was created before the switch and itself gets no new data. The signal has to come
    // from the change of language alone.
    bridge.setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
    EXPECT_EQ(offered.count(), 1);
    bridge.setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
    // The count runs on, so 2 means exactly one more signal for the second switch.
    EXPECT_EQ(offered.count(), 2);
}

TEST_F(DataManagerAbonentsTest, ATestModeIsSignalledAndKeptForTheReset)
{
    AbonentEntry& abonent = AbonentOf(AbonentsKind::Plain);
    // The manager's flag for test tones concerns all abonents together. Whether another one is
    // already in a test decides what the end of this test may expect, so it is found out before
    // anything changes.
    bool othersInTest = false;
    for (const DeviceEntry* device : manager->GetDevices())
        for (const AbonentEntry& other : device->abonents)
            othersInTest = othersInTest || (&other != &abonent && other.data.testMode != UiE::ETestMode::Off);
    QSignalSpy shown(manager.get(), &IntercomDataManager::showStatusColumn);
    AbonentsRowRecorder rows(manager->DevAboSlotTree());

    RestApi::Abonent record = BareRecord(abonent);
    // Tone turns into Loop and any other mode into Tone. The record thus changes the mode and
    // leaves the abonent in a test in both cases.
    record.testMode = abonent.data.testMode == UiE::ETestMode::Tone ? OrvanelCommon::ETestMode::Loop
                                                                    : OrvanelCommon::ETestMode::Tone;
    manager->OnAbonentChanged(record);
    EXPECT_NE(abonent.data.testMode, UiE::ETestMode::Off);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(manager->enabledTestTones()) << "a reset of the test modes reaches the abonent";
    // Only the last list is compared, which leaves room for other roles reported to the row before
    // it.
    EXPECT_EQ(rows.Of(&abonent).back(), AbonentsRoles({Role::TestMode}));

    // Created after the test mode was switched on, so it counts just the effect of switching it
    // off.
    QSignalSpy tones(manager.get(), &IntercomDataManager::enabledTestTonesChanged);
    record.testMode = OrvanelCommon::ETestMode::Off;
    manager->OnAbonentChanged(record);
    EXPECT_EQ(abonent.data.testMode, UiE::ETestMode::Off);
    // Still the one signal from before: ending a test doesn't ask for the status column again.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(manager->enabledTestTones(), othersInTest);
    // If another abonent is still in a test, the flag stays true and no signal may come. If this
    // one was the last, the flag drops and is announced once.
    EXPECT_EQ(tones.count(), othersInTest ? 0 : 1);
}

// The type of a DECT abonent can't change while the program holds its object. The notification is
// broken off at that field: what was stored before it stays, an error is logged, and no row is
// told.
TEST_F(DataManagerAbonentsTest, ADectTypeChangeIsReportedAndNotifiesNothing)
{
    AbonentEntry& abonent = AbonentOf(AbonentsKind::Dect);
    const auto& dect = std::get<kAbonentDectSpecific>(abonent.data.specific);
    RestApi::Abonent record = BareRecord(abonent);
    // A changed title goes along with the changed type. It would normally reach the row, so the
    // silence below shows that the signals were held back and not that there was nothing to say.
    record.title = AbonentsOther(abonent.data.title);
    RestApi::AbonentDectSpecific& section = record.specific.emplace<19>();
    section.abonentType = dect.dectAbonentType == UiE::DectAbonentType::Unit ? OrvanelCommon::DectAbonentType::Router
                                                                             : OrvanelCommon::DectAbonentType::Unit;
    // Copied before the call, so the comparison doesn't depend on what the call does with the
    // record.
    const std::wstring newTitle = *record.title;
    AbonentsRowRecorder rows(manager->DevAboSlotTree());
    manager->OnAbonentChanged(record);
    EXPECT_TRUE(rows.heard.empty());
    EXPECT_EQ(abonent.data.title, QtCommon::ToQString(newTitle)) << "fields before the type stay stored";
    ASSERT_EQ(errors.count(), 1);
    // Only the beginning of the text is compared; the names of the two types that follow are left
    // open.
    EXPECT_TRUE(errors.at(0).at(1).toString().startsWith(
        QStringLiteral("Data inconsistency detected: Abonent %1 DECT type changed from ").arg(abonent.data.abonentId)))
        << errors.at(0).at(1).toString().toStdString();
}

TEST_F(DataManagerAbonentsTest, ADectLinkStateChangesTheSpecificIcon)
{
    AbonentEntry& abonent = AbonentOf(AbonentsKind::Dect);
    // The cast to a reference throws when the object is of another class, so a wrong object ends
    // the test here and not in a call on a null pointer.
    auto& object = dynamic_cast<AbonentDectSpecificObject&>(ObjectOf(abonent));
    // Read before the notification, because the entry will hold the new state afterwards and the
    // expectation needs the old one.
    const bool connected =
        std::get<kAbonentDectSpecific>(abonent.data.specific).connectionState == UiE::DeviceConnectionState::Connected;
    RestApi::Abonent record = BareRecord(abonent);
    record.specific.emplace<19>().connectionState = connected ? OrvanelCommon::DeviceConnectionState::Disconnected
                                                              : OrvanelCommon::DeviceConnectionState::Connected;
    AbonentsRowRecorder rows(manager->DevAboSlotTree());
    ObjectSignalRecorder objectSignals({&object});
    manager->OnAbonentChanged(record);
    EXPECT_EQ(object.connectionState(),
              connected ? UiE::DeviceConnectionState::Disconnected : UiE::DeviceConnectionState::Connected);
    EXPECT_EQ(objectSignals.Heard(), std::set<QString>{"connectionStateChanged"});
    // Both roles must come in a single signal. Two signals with one role each would give two lists
    // and fail.
    EXPECT_EQ(rows.Of(&abonent),
              std::vector<QList<int>>{AbonentsRoles({Role::SpecificIcon, Role::SpecificIconDectConnectedDeviceId})});
}

// ---------------------------------------------------------------------------
// Edits survive notifications of other fields

struct AbonentsEditCase
{
    // Picks the abonent and also names the test, so the table can hold one case per kind.
    AbonentsKind kind;
    // Edits a value of the kind's own block in the object.
    std::function<void(AbonentObject&)> edit;
    // Changes another value of the block in the record.
    std::function<void(RestApi::Abonent&, const AbonentEntry&)> notify;
    // The edit is still there, and the notified value reached the object.
    std::function<void(AbonentObject&, const AbonentEntry&)> check;
};

// Each case pairs an edit in the object with a notification of a different field and then checks
// both: the edit must have stayed, and the notified value must have arrived. Where the kind's
// block offers two independent values both come from it; otherwise a common field such as the
// comment takes one side.
std::vector<AbonentsEditCase> AbonentsEditCases()
{
    using O = AbonentObject;
    using R = RestApi::Abonent;
    using A = AbonentEntry;
    return {
        {AbonentsKind::Plain, [](O& o) { o.setAlias(QStringLiteral("edited alias")); },
         [](R& r, const A& a) { r.muteOut = !a.data.muteOut; },
         [](O& o, const A& a) {
             EXPECT_EQ(o.alias(), QStringLiteral("edited alias"));
             EXPECT_EQ(o.muteOut(), a.data.muteOut);
         }},
        {AbonentsKind::SipProxy,
         [](O& o) { dynamic_cast<AbonentSipProxySpecificObject&>(o).setDomain(QStringLiteral("edited.example")); },
         [](R& r, const A& a) {
             // The new block carries the login and leaves the domain unset, so the record says
             // nothing about the field that was edited.
             r.specific.emplace<1>().login =
                 AbonentsOther(std::get<kAbonentSipProxySpecific>(a.data.specific).login);
         },
         [](O& o, const A& a) {
             auto& sip = dynamic_cast<AbonentSipProxySpecificObject&>(o);
             EXPECT_EQ(sip.domain(), QStringLiteral("edited.example"));
             EXPECT_EQ(sip.login(), std::get<kAbonentSipProxySpecific>(a.data.specific).login);
         }},
        {AbonentsKind::Dect,
         [](O& o) {
             // The edit is the reverse of the present value, which makes it a change whatever was
             // generated.
             auto& dect = dynamic_cast<AbonentDectSpecificObject&>(o);
             dect.setIsolatedChannelModeEnabled(!dect.isolatedChannelModeEnabled());
         },
         [](R& r, const A& a) {
             r.specific.emplace<19>().dectUnitId =
                 AbonentsOther(std::get<kAbonentDectSpecific>(a.data.specific).dectUnitId);
         },
         [](O& o, const A& a) {
             auto& dect = dynamic_cast<AbonentDectSpecificObject&>(o);
             const auto& stored = std::get<kAbonentDectSpecific>(a.data.specific);
             // The entry keeps the old flag, because an edit stays in the object until it is
             // applied. Unequal values are therefore the sign that the edit survived.
             EXPECT_NE(dect.isolatedChannelModeEnabled(), stored.isolatedChannelModeEnabled);
             EXPECT_EQ(dect.dectUnitId(), stored.dectUnitId);
         }},
        {AbonentsKind::Vx604, [](O& o) { o.setComment(QStringLiteral("edited comment")); },
         [](R& r, const A& a) {
             const auto board = std::get<kAbonentVx604Specific>(a.data.specific).boardType;
             r.specific.emplace<2>().boardType = board == UiE::Vx604BoardType::AES
                                                     ? OrvanelCommon::Vx604BoardType::Analog
                                                     : OrvanelCommon::Vx604BoardType::AES;
         },
         [](O& o, const A& a) {
             auto& board = dynamic_cast<AbonentVx604SpecificObject&>(o);
             EXPECT_EQ(o.comment(), QStringLiteral("edited comment"));
             EXPECT_EQ(board.boardType(), std::get<kAbonentVx604Specific>(a.data.specific).boardType);
         }},
        // The microphone block comes whole in each record: its changed
        // member reaches the object, an edited other member stays.
        {AbonentsKind::Vx604Mic,
         [](O& o) {
             // Relative to the present gain, so the check can work out the edited value from the
             // entry's unchanged one.
             auto& mic = dynamic_cast<AbonentVx604SpecificMicObject&>(o);
             mic.setGain(mic.gain() + 3);
         },
         [](R& r, const A& a) {
             const AbonentVx604SpecificData& board = std::get<kAbonentVx604Specific>(a.data.specific);
             OrvanelCommon::Vx604MicBoardSpecific mic;
             // The record repeats the stored gain, since the block can't leave it out. The object
             // must see that this value equals the entry's and is no news, and keep its edit: with
             // 20 stored and 23 edited, a record with 20 leaves 23.
             mic.Gain = board.micBoard->gain;
             mic.GainAdjustingMode = board.micBoard->gainAdjustingMode ==
                                             UiE::Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate
                                         ? OrvanelCommon::Vx604MicBoardGainAdjustingMode::ZeroCrossingGainUpdate
                                         : OrvanelCommon::Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate;
             // Copied as it is, so that the mode is the only member of the block that differs.
             mic.GpoList = board.micBoard->gpoList;
             auto& section = r.specific.emplace<2>();
             section.boardType = OrvanelCommon::Vx604BoardType::MIC;
             section.vx604MicBoardSpecific.emplace(mic);
         },
         [](O& o, const A& a) {
             auto& mic = dynamic_cast<AbonentVx604SpecificMicObject&>(o);
             const AbonentVx604MicBoardData& stored = *std::get<kAbonentVx604Specific>(a.data.specific).micBoard;
             // The entry's gain hasn't moved, so the edited value is still three above it, while
             // the mode on the next line must have followed the record.
             EXPECT_EQ(mic.gain(), stored.gain + 3);
             EXPECT_EQ(mic.gainAdjustingMode(), stored.gainAdjustingMode);
         }},
        {AbonentsKind::Trunk, [](O& o) { o.setComment(QStringLiteral("edited comment")); },
         [](R& r, const A& a) {
             // Unlinked, or linked to itself: no warning about an absent
             // abonent.
             const QString& linked = std::get<kAbonentLinkedAbonentId>(a.data.specific);
             OrvanelCommon::IntercomAbonentRef ref;
             ref.Id = linked.isEmpty() ? QtCommon::ToStdWString(a.data.abonentId) : std::wstring();
             r.specific.emplace<21>().linkedAbonentRef = ref;
         },
         [](O& o, const A& a) {
             EXPECT_EQ(o.comment(), QStringLiteral("edited comment"));
             EXPECT_EQ(dynamic_cast<AbonentTrunkObject&>(o).linkedAbonentId(),
                       std::get<kAbonentLinkedAbonentId>(a.data.specific));
         }},
        {AbonentsKind::Virtual,
         [](O& o) { dynamic_cast<AbonentVirtualSpecificObject&>(o).setMappedAboId(QStringLiteral("edited-mapping")); },
         [](R& r, const A& a) { r.comment = AbonentsOther(a.data.comment); },
         [](O& o, const A& a) {
             // Here the block holds the edit and a common field is notified, the other way round
             // from the trunk case.
             EXPECT_EQ(dynamic_cast<AbonentVirtualSpecificObject&>(o).mappedAboId(), QStringLiteral("edited-mapping"));
             EXPECT_EQ(o.comment(), a.data.comment);
         }},
    };
}

class DataManagerAbonentEditTest : public DataManagerAbonentsTest,
                                   public ::testing::WithParamInterface<AbonentsEditCase>
{
};

// Two edits are made, a common field and one chosen by the case, and two notifications of other
// fields are sent. After both, the edits must still be there and the object must still call itself
// modified.
TEST_P(DataManagerAbonentEditTest, AnEditedFieldKeepsItsValueAndModifiedThroughOtherFields)
{
    const AbonentsEditCase& c = GetParam();
    AbonentEntry& abonent = AbonentOf(c.kind);
    AbonentObject& object = ObjectOf(abonent);
    // A common field and one of the kind's block are edited.
    object.setEnableLogging(!object.enableLogging());
    c.edit(object);
    ASSERT_TRUE(object.modified());
    // Saved from the object, because the entry keeps the unedited value and can't serve as the
    // expectation.
    const bool editedLogging = object.enableLogging();

    // Records of other fields: the title alone, then the kind's other
    // field.
    RestApi::Abonent titleRecord = BareRecord(abonent);
    titleRecord.title = AbonentsOther(abonent.data.title);
    manager->OnAbonentChanged(titleRecord);
    // The title was not edited, so it has to follow the entry although the object is modified. The
    // state is kept for each field and not for the object as a whole.
    EXPECT_EQ(object.title(), abonent.data.title);
    RestApi::Abonent other = BareRecord(abonent);
    // A fresh bare record, so the title isn't sent a second time and this notification carries the
    // case's field alone.
    c.notify(other, abonent);
    manager->OnAbonentChanged(other);

    EXPECT_EQ(object.enableLogging(), editedLogging);
    c.check(object, abonent);
    EXPECT_TRUE(object.modified());
    EXPECT_EQ(errors.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataManagerAbonentEditTest, ::testing::ValuesIn(AbonentsEditCases()),
                         [](const ::testing::TestParamInfo<AbonentsEditCase>& info) {
                             // A kind used in two cases would give two tests the same name, which
                             // GoogleTest refuses.
                             return std::string(AbonentsKindName(info.param.kind));
                         });

// ---------------------------------------------------------------------------
// Abonents a device gains or loses

RestApi::DeviceInfo AbonentsDeviceInfo(const DeviceEntry& device)
{
    // The id is the only member filled in, as the manager finds the device by it. An id that
    // belongs to no device leads to a warning, which the tests below also check.
    RestApi::DeviceInfo info;
    info.id = QtCommon::ToStdWString(device.data.deviceId);
    return info;
}

TEST_F(DataManagerAbonentsTest, AddedAbonentsBecomeRowsAndAnInvalidIdIsLoggedButAdded)
{
    AbonentEntry& first = AbonentOf(AbonentsKind::Plain);
    DeviceEntry& device = *first.device;
    const std::size_t before = device.abonents.size();
    // A copy of a loaded record with a new id and title, so the added abonent has every field a
    // device of this type gives.
    RestApi::Abonent good = RecordOf(first);
    good.id = L"added-by-test";
    good.title = L"Added";
    RestApi::Abonent blank = good;
    // The spaces make the id invalid. Such an abonent is logged and marked with a work error, but
    // still added, so the tree goes on showing what the server has.
    blank.id = L"added by test";
    QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
    AbonentsRowRecorder rows(manager->DevAboSlotTree());

    manager->OnAbonentsAdded(AbonentsDeviceInfo(device), {good, blank});

    ASSERT_EQ(device.abonents.size(), before + 2);
    // Both abonents arrive in one insertion, with the range from the old count to the old count
    // plus one. On a device with 4 abonents that is 4 to 5.
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), static_cast<int>(before));
    EXPECT_EQ(inserted.at(0).at(2).toInt(), static_cast<int>(before + 1));
    for (const QString& id : {QStringLiteral("added-by-test"), QStringLiteral("added by test")})
    {
        AbonentEntry* added = manager->FindAbonent(id);
        ASSERT_NE(added, nullptr) << id.toStdString();
        EXPECT_EQ(added->device, &device);
        // The row in the tree and the entry's own index must agree, because rows are found again
        // by that index.
        EXPECT_EQ(manager->DevAboSlotTree().persistentIndexOfEntry(added).row(), static_cast<int>(added->index));
    }
    EXPECT_EQ(manager->FindAbonent(QStringLiteral("added-by-test"))->data.title, QStringLiteral("Added"));
    EXPECT_TRUE(manager->FindAbonent(QStringLiteral("added by test"))->data.workError);
    // At least one, because the work error of the invalid abonent may log a line too. The
    // complaint about the id has to be the first.
    ASSERT_GE(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(1).toString(), QStringLiteral("Invalid abonent id: added by test"));
    ASSERT_FALSE(rows.Of(&device).empty());
    EXPECT_TRUE(rows.Of(&device).front().contains(AbonentsRole(Role::DeviceAbonentsCount)));

    // To an unknown device: a warning, nothing else.
    RestApi::DeviceInfo unknown;
    unknown.id = L"no-such-device";
    good.id = L"added-twice";
    manager->OnAbonentsAdded(unknown, {good});
    EXPECT_EQ(manager->FindAbonent(QStringLiteral("added-twice")), nullptr);
    // Looked up from the end, since earlier lines of this test are still in the spy.
    EXPECT_EQ(errors.at(errors.count() - 1).at(1).toString(),
              QStringLiteral("Abonents added to unknown device, ignoring: no-such-device"));
}

TEST_F(DataManagerAbonentsTest, AbonentsAddedToAVirtualDeviceRefreshItsVirtualObjects)
{
    AbonentEntry& first = AbonentOf(AbonentsKind::Virtual);
    auto& object = dynamic_cast<AbonentVirtualSpecificObject&>(ObjectOf(first));
    // Announces a new list of abonents offered for mapping. The object belongs to an abonent that
    // doesn't change itself; it has to hear about its new neighbour.
    QSignalSpy candidates(&object, &AbonentVirtualSpecificObject::otherAboIdForMappingChanged);
    RestApi::Abonent added = RecordOf(first);
    added.id = L"virtual-added-by-test";
    added.specific.emplace<20>().mappedAboId = std::wstring(); // unmapped: a candidate
    manager->OnAbonentsAdded(AbonentsDeviceInfo(*first.device), {added});
    EXPECT_GE(candidates.count(), 1);
    bool listed = false;
    // Each candidate is a map, with the id under "abo_id". The flag collects over the whole list
    // because the position of the new abonent isn't laid down.
    for (const QVariant& candidate : object.otherAboIdForMapping())
        listed = listed || candidate.toMap().value(QStringLiteral("abo_id")).toString() ==
                               QStringLiteral("virtual-added-by-test");
    EXPECT_TRUE(listed);
}

TEST_F(DataManagerAbonentsTest, RemovedAbonentsLeaveTheirRowsAndAnUnknownIdStopsTheList)
{
    AbonentEntry& first = AbonentOf(AbonentsKind::Plain);
    DeviceEntry& device = *first.device;
    ASSERT_GE(device.abonents.size(), 2u);
    // The ids are copied before the removal. The entries shift when one goes, so a reference to
    // the first would no longer name the same abonent.
    const QString removedId = device.abonents[0].data.abonentId;
    const QString nextId = device.abonents[1].data.abonentId;
    const std::size_t before = device.abonents.size();
    // Gives the abonent a listening state that its removal has to clear; the request to the server
    // is checked at the end.
    manager->pflParams()->Set(removedId, UiE::PflType::Listen);
    QSignalSpy removed(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsRemoved);

    // The unknown id stands between two good ones. The first is removed, the second stops the
    // list, and the third is not reached, so one abonent goes and the next one stays.
    manager->OnAbonentsRemoved(AbonentsDeviceInfo(device),
                               {QtCommon::ToStdWString(removedId), L"no-such-abonent", QtCommon::ToStdWString(nextId)});

    EXPECT_EQ(device.abonents.size(), before - 1);
    EXPECT_EQ(manager->FindAbonent(removedId), nullptr);
    ASSERT_NE(manager->FindAbonent(nextId), nullptr) << "the list stopped at the unknown id";
    // The remaining abonent has moved up from 1 to 0. Looking it up by id also shows that the
    // manager's index was brought up to date with the shift.
    EXPECT_EQ(manager->FindAbonent(nextId)->index, 0u);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    // Every index has to be the entry's position again, otherwise the rows of the tree would point
    // to the wrong abonents.
    for (std::size_t i = 0; i < device.abonents.size(); ++i)
        EXPECT_EQ(device.abonents[i].index, i);
    const auto pfl = client.Requests(L"SetPflParams");
    ASSERT_EQ(pfl.size(), 1u) << "the removed abonent held the pre-fade listening";
    ASSERT_GE(errors.count(), 1);
    EXPECT_EQ(errors.at(errors.count() - 1).at(1).toString(),
              QStringLiteral("Data inconsistency detected: Abonent no-such-abonent is not found in index. Data model "
                             "reconstruction initiated."));
}

TEST_F(DataManagerAbonentsTest, ThePanelRowLosesAndRegainsItsAbonentsInASoundTree)
{
    // A device shown as one row shows its first abonent's slots as its
    // children.
    DeviceEntry* panel = nullptr;
    // Takes the first device shown as one row that has abonents. AbonentOf passes over such
    // devices, hence a search of its own.
    for (DeviceEntry* device : manager->GetDevices())
        if (panel == nullptr && device->alwaysOneAbonent && !device->abonents.empty())
            panel = device;
    ASSERT_NE(panel, nullptr);
    std::vector<RestApi::Abonent> records;
    std::vector<std::wstring> ids;
    for (const AbonentEntry& abonent : panel->abonents)
    {
        // The records are collected while the entries still exist, since they are found through
        // them. They are sent back later to restore the device as it was.
        records.push_back(RecordOf(abonent));
        ids.push_back(records.back().id);
    }
    // The ids are removed in order, so each abonent is the first one when its turn comes and each
    // removal changes what the row shows. On the way back only the first added abonent does so.
    // Three abonents thus give 3 + 1 = 4 resets.
    QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
    QSignalSpy counts(&manager->DevAboSlotTree(), &DevAboSlotTreeModel::deviceChanged);

    manager->OnAbonentsRemoved(AbonentsDeviceInfo(*panel), ids);
    EXPECT_TRUE(panel->abonents.empty());
    for (const std::wstring& id : ids)
        EXPECT_EQ(manager->FindAbonent(QtCommon::ToQString(id)), nullptr);
    // The panel's row stays in the tree, but without a first abonent it has no slots to show as
    // children.
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(manager->DevAboSlotTree().IndexOfEntry(panel)), 0);

    manager->OnAbonentsAdded(AbonentsDeviceInfo(*panel), records);
    ASSERT_EQ(panel->abonents.size(), records.size());
    // The records go back in their old order, so the abonent that was first is first again and
    // provides the slots counted below.
    EXPECT_EQ(manager->FindAbonent(QtCommon::ToQString(ids.front())), &panel->abonents.front());
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(manager->DevAboSlotTree().IndexOfEntry(panel)),
              static_cast<int>(panel->abonents.front().GetSlotsCount()));
    // Each first abonent that went or came changed what the row holds.
    EXPECT_EQ(resets.count(), static_cast<int>(ids.size()) + 1);
    EXPECT_EQ(counts.count(), 2) << "the abonent count, once per list";
    EXPECT_EQ(errors.count(), 0);
}

TEST_F(DataManagerAbonentsTest, AnAbonentOfAnotherDeviceIsNotRemoved)
{
    AbonentEntry& plain = AbonentOf(AbonentsKind::Plain);
    AbonentEntry& other = AbonentOf(AbonentsKind::SipProxy);
    // The point of the test is an id that exists but belongs elsewhere, so the two abonents must
    // be on different devices.
    ASSERT_NE(plain.device, other.device);
    const QString otherId = other.data.abonentId;
    // The id is found, but its parent isn't the device named in the notification. The removal must
    // be refused with an error, and the abonent has to stay where it is.
    manager->OnAbonentsRemoved(AbonentsDeviceInfo(*plain.device), {QtCommon::ToStdWString(otherId)});
    EXPECT_NE(manager->FindAbonent(otherId), nullptr);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(1).toString().contains(
        QStringLiteral("Device %1 is not parent for abonent %2").arg(plain.device->data.deviceId, otherId)));
}
} // namespace
} // namespace datamanagertest
