// The Servers tab in a view over the real bridge, fed as its poll feeds it,
// and the real server metrics source, both on the recording REST client:
// the tests of the tab's two pages share the host, the poll, the requests
// of one kind and the items of one server's part of a page.
#pragma once

#include "../../bridge/BridgeFixture.h"
#include "support/QmlViewHarness.h"

#include "logs/ServerMetricsSource.h"
#include "rest_client/RestPollState.h"

#include <QtQuick/QQuickItem>

#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
// The redundancy states and link states as the poll carries them.
enum ServerStateTabState
{
    kStateInactive = 0,
    kStateStandby = 1,
    kStateActive = 2
};
enum ServerStateTabLink
{
    kLinkDisconnected = 0,
    kLinkConnectSent = 1,
    kLinkWaitConnect = 2,
    kLinkConnected = 3
};

class ServerStateTabFixture : public BridgeFixture
{
protected:
    ServerStateTabFixture()
    {
        harness.SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness.SetContextProperty(QStringLiteral("_server_metrics_source"), &metricsSource);
        // The metrics tables read the data manager by name; none of their
        // rows has an entry, so it is never asked.
        harness.SetContextProperty(QStringLiteral("_icom_data_manager"), &noEntries);
    }

    // The tab, shown while the host's `current` is true.
    void LoadTab()
    {
        host = harness.Load(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1400
    height: 1400
    property bool current: true
    ServerStateTabArea {
        objectName: "tab"
        anchors.fill: parent
        isCurrent: host.current
    }
}
)"));
        ASSERT_NE(host, nullptr);
        harness.Settle();
    }

    void Poll(int stateA, int stateB, int linkMain = kLinkConnected, int linkReserve = kLinkConnected,
              int partnerA = kStateInactive)
    {
        OrvanelCommon::RestPollState poll;
        poll.ServerStateA = stateA;
        poll.ServerStateB = stateB;
        poll.PartnerStateA = partnerA;
        poll.MainLinkStateA = linkMain;
        poll.ReserveLinkStateA = linkReserve;
        poll.MainLinkStateB = linkMain;
        poll.ReserveLinkStateB = linkReserve;
        static_cast<Ui::IQmlBridgeCalls&>(*bridge).ApplyPollState(poll);
        harness.Settle();
    }

    // The requests `name` sent so far, each as its server's index; the
    // others are dropped.
    std::vector<std::string> RequestsOf(const std::string& name)
    {
        const std::string head = name + "(";
        std::vector<std::string> asked;
        for (const std::string& request : TakeRequests())
            if (request.rfind(head, 0) == 0)
                asked.push_back(request.substr(head.size(), request.size() - head.size() - 1));
        return asked;
    }

    // The item `name` in the part of the page named `part` followed by the
    // server's letter.
    QQuickItem* InPart(const char* part, char server, const char* name)
    {
        QQuickItem* whole = harness.Find(QString::fromLatin1(part) + QLatin1Char(server));
        return whole ? whole->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    static std::string TextOf(QQuickItem* item)
    {
        return item ? item->property("text").toString().toStdString() : "<none>";
    }

    Ui::ServerMetricsSource metricsSource{*rest};
    QObject noEntries;
    guitest::QmlViewHarness harness;
    QQuickItem* host = nullptr;
    QObject* timer = nullptr;
};
} // namespace OrvAdmin::testdouble
