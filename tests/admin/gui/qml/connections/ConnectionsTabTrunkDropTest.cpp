// Drops that link a master proxy trunk's abonent to another abonent,
// between the two sides of the Connections tab in the real main window over
// the real data manager. Either side may be given by a row that is not the
// abonent's own: a device of one abonent, a slot, or a slot's place in a
// connection, which shows the partner abonent. Such a row stands for the
// abonent whose slot it is, never the partner it names: the target the
// tree offers, the abonents the confirmation names and the link sent are
// the same pair.

#include "ConnectionsTabAreaFixture.h"

#include <QtCore/QMetaObject>

#include <string>
#include <vector>

namespace connectionstabtrunkdroptest
{
using connectionstabtest::ConnectionsTabAreaFixture;
using datamanagertest::json;

class ConnectionsTabTrunkDropTest : public ConnectionsTabAreaFixture
{
protected:
    // The tab's panels and a proxy trunk whose master abonent ta is free
    // and tb linked to a4; ta and a5 are partners (ta on a free slot, a5
    // on its slot 0), a1 and a2 on their slots 1.
    void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) override
    {
        const json trunkAbonents =
            json::array({{{"Id", "ta"}, {"Title", "Trunk A"}, {"AbonentTrunkSpecific", json::object()}},
                         {{"Id", "tb"},
                          {"Title", "Trunk B"},
                          {"AbonentTrunkSpecific", {{"LinkedAbonentRef", {{"Type", "Abonent"}, {"Id", "a4"}}}}}}});
        connectionstabtest::LoadConnectionsTabConfiguration(
            into, {datamanagertest::DeviceRecordFromJson(datamanagertest::JsonMembers(datamanagertest::DeviceJson(
                      "t1", "Trunk", trunkAbonents,
                      {{"TrunkSpecific", {{"Role", "Master"}, {"OperationMode", "Proxy"}}}})))});
        into.OnConnectionCreated(
            datamanagertest::ConnectionOf(L"tp", {datamanagertest::ConnectionMember(QStringLiteral("ta")),
                                                  datamanagertest::ConnectionMember(QStringLiteral("a5"), {0})}),
            true);
    }

    // The named entry (DataManagerEntryNames.h), or "place:ta:free" for the
    // place of the trunk abonent's free slot.
    quint64 At(const std::string& name)
    {
        if (name != "place:ta:free")
            return Address(name);
        const auto* slot =
            static_cast<const OrvAdmin::Ui::SlotEntry*>(datamanagertest::EntryByName(*manager, "free:ta:0"));
        if (slot == nullptr || slot->ioNode.slotsInConnection.empty())
        {
            ADD_FAILURE() << "the trunk abonent has no place on a free slot";
            return 0;
        }
        return OrvAdmin::Ui::EntryAddress(&slot->ioNode.slotsInConnection.front());
    }
    QString ObjectAt(const std::string& name)
    {
        return QStringLiteral("_icom_data_manager.getObject(%1)").arg(At(name));
    }

    // Whether the right side's tree offers its row of `dest` to the dragged
    // `source`, as the row's drop highlight asks.
    bool Offered(const std::string& source, const std::string& dest)
    {
        return InSide(right,
                      QStringLiteral("Array.from(appWindow.globalDragParentItem.children).find(c => c.objectName === "
                                     "'dragLabel' && c.draggedObjects === abonentsView.draggedObjects)"
                                     ".canDrop([%1], %2)")
                          .arg(ObjectAt(source))
                          .arg(At(dest)))
            .toBool();
    }
    QVariant InDialog(const QString& expression) { return EvalIn(Named("confirmTrunkLinkDialog"), expression); }
};

TEST_F(ConnectionsTabTrunkDropTest, ARowStandsForTheAbonentWhoseSlotItIsInTheOfferTheConfirmationAndTheLink)
{
    InSide(left, QStringLiteral("selectAbonentsTab()"));
    InSide(right, QStringLiteral("selectAbonentsTab()"));
    Settle();
    // The place rows name the partner after their slot's: a1's place
    // names Bravo, a5's the trunk's abonent, and the trunk's place its own
    // abonent.
    const auto title = [this](const std::string& place)
    { return EvalIn(right, ObjectAt(place) + QStringLiteral(".getTitle()")).toString().toStdString(); };
    ASSERT_TRUE(title("place:a1:1:Io").ends_with(" Bravo")) << title("place:a1:1:Io");
    ASSERT_TRUE(title("place:a5:0:Io").ends_with(" Trunk A")) << title("place:a5:0:Io");
    ASSERT_TRUE(title("place:ta:free").ends_with("Trunk A")) << title("place:ta:free");
    struct Case
    {
        const char* name;
        const char* source;
        const char* dest;
        const char* linked; // the abonent linked to ta, "" when the drop is not offered
    };
    const Case cases[] = {
        {"an abonent onto the trunk's abonent", "ab:a1", "ab:ta", "a1"},
        {"the trunk's abonent onto an abonent", "ab:ta", "ab:a3", "a3"},
        {"a device of one abonent onto the trunk's abonent", "dev:p3", "ab:ta", "a3"},
        {"a place showing Bravo onto the trunk's abonent: a1's", "place:a1:1:Io", "ab:ta", "a1"},
        {"the trunk's abonent onto a place showing Bravo: a1's", "ab:ta", "place:a1:1:Io", "a1"},
        {"the trunk's abonent onto a slot whose place shows Bravo: a1's", "ab:ta", "slot:a1:1", "a1"},
        {"the trunk's abonent onto a place showing the trunk's abonent: a5's", "ab:ta", "place:a5:0:Io", "a5"},
        {"an abonent onto the trunk's free slot", "ab:a3", "free:ta:0", "a3"},
        {"an abonent onto the trunk's place", "ab:a1", "place:ta:free", "a1"},
        {"a place showing Bravo onto the trunk's place: a1's", "place:a1:1:Io", "place:ta:free", "a1"},
        {"an abonent onto the trunk linked already", "ab:a1", "ab:tb", ""},
        {"onto a place showing the trunk's abonent an abonent connects, which a place does not take", "ab:a3",
         "place:a5:0:Io", ""},
        {"the abonent linked to the other abonent of the trunk", "ab:a4", "ab:ta", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool offered = *c.linked != '\0';
        EXPECT_EQ(Offered(c.source, c.dest), offered);
        if (!offered)
            continue;
        Eval(QStringLiteral("appWindow.onDropped([%1], %2, false)").arg(ObjectAt(c.source), ObjectAt(c.dest)));
        Settle();
        ASSERT_TRUE(Named("confirmTrunkLinkDialog")->property("visible").toBool());
        EXPECT_EQ(InDialog(QStringLiteral("message")).toString().toStdString(),
                  "Please confirm linking trunk abonent ta to abonent " + std::string(c.linked));
        EXPECT_EQ(InDialog(QStringLiteral("trunkAbonent.id + '|' + otherAbonent.id")).toString().toStdString(),
                  "ta|" + std::string(c.linked));
        ASSERT_TRUE(QMetaObject::invokeMethod(Named("confirmTrunkLinkDialog"), "accept"));
        Settle();
        ExpectSent({{L"ChangeAbonent",
                     {{{"Id", "ta"},
                       {"AbonentTrunkSpecific", {{"LinkedAbonentRef", {{"Type", "Abonent"}, {"Id", c.linked}}}}}}}}});
        EXPECT_FALSE(Named("confirmTrunkLinkDialog")->property("visible").toBool());
    }
}
} // namespace connectionstabtrunkdroptest
