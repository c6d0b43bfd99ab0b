// The two server-wide configuration objects: their values before any server
// record arrived, and that a write emits its signal only on a change, both
// from C++ and from QML.

#include "objects/MixerConfig.h"
#include "objects/ServerIntercomConfig.h"

#include "QtTestApp.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct PropertyCase
{
    const char* name;
    qlonglong initial;
    qlonglong changed;
};

// Reads, writes and writes again through QML as a settings view does; the
// property's own notify signal must fire once for the one real change.
void CheckProperties(QObject& object, const std::vector<PropertyCase>& cases)
{
    const auto engine = qttest::MakeEngine();
    const QMetaObject* meta = object.metaObject();
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const PropertyCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const QMetaProperty property = meta->property(meta->propertyOffset() + static_cast<int>(i));
        ASSERT_STREQ(property.name(), c.name) << "declaration order";
        ASSERT_TRUE(property.hasNotifySignal());
        EXPECT_EQ(property.notifySignal().name().toStdString(), std::string(c.name) + "Changed");

        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(qttest::Evaluate(*engine, &object, name).toLongLong(), c.initial);

        QSignalSpy spy(&object, property.notifySignal());
        const QString assign = name + QStringLiteral(" = ") + QString::number(c.changed);
        qttest::Evaluate(*engine, &object, assign);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(property.read(&object).toLongLong(), c.changed);
        EXPECT_EQ(qttest::Evaluate(*engine, &object, name).toLongLong(), c.changed);

        qttest::Evaluate(*engine, &object, assign);
        EXPECT_EQ(spy.count(), 1) << "an equal value emits nothing";
        // Other properties keep their values.
        for (std::size_t j = i + 1; j < cases.size(); ++j)
            EXPECT_EQ(meta->property(meta->propertyOffset() + static_cast<int>(j)).read(&object).toLongLong(),
                      cases[j].initial)
                << cases[j].name;
    }
}

TEST(ConfigObjectsTest, MixerConfigStartsAtZeroAndSignalsOnlyChanges)
{
    OrvAdmin::Ui::MixerConfig config;
    CheckProperties(config, {
                                {"sine1Freq", 0, 1000},
                                {"sine2Freq", 0, 4000000000LL},
                                {"sine1dBFS", 0, -12},
                                {"sine2dBFS", 0, -20},
                                {"channelsCycleStatisticsEnabled", 0, 1},
                            });
}

TEST(ConfigObjectsTest, ServerIntercomConfigStartsAtServerDefaultsAndSignalsOnlyChanges)
{
    OrvAdmin::Ui::ServerIntercomConfig config;
    CheckProperties(config, {
                                {"defaultAbonentOperationMode", 4, 12},
                                {"doShowOnAirInVx6xxThGroup", 0, 1},
                                {"doShowReplicationMasterNameInGroup", 0, 1},
                                {"incomingConnectionIndication", 0, 2},
                                {"dynamicConnectionAliveTimeMin", 1, 15},
                                {"defaultIgsOperationMode", 2, 9},
                                {"statisticsRecordsMaxDaysAlive", 30, 90},
                                {"auditRecordsMaxDaysAlive", 30, 365},
                                {"permissibleMixingTimeExceededAlarm", 300, 301},
                                {"criticalMixingTimeExceededAlarm", 800, 0},
                            });
}

TEST(ConfigObjectsTest, CppSettersSignalOnlyChanges)
{
    OrvAdmin::Ui::MixerConfig mixer;
    QSignalSpy dbfs(&mixer, &OrvAdmin::Ui::MixerConfig::sine2dBFSChanged);
    mixer.setSine2dBFS(0);
    EXPECT_EQ(dbfs.count(), 0);
    mixer.setSine2dBFS(-6);
    mixer.setSine2dBFS(-6);
    EXPECT_EQ(dbfs.count(), 1);

    OrvAdmin::Ui::ServerIntercomConfig intercom;
    QSignalSpy mode(&intercom, &OrvAdmin::Ui::ServerIntercomConfig::defaultIgsOperationModeChanged);
    intercom.setDefaultIgsOperationMode(OrvanelCommon::Ui::IntercomOperationMode::Vox);
    EXPECT_EQ(mode.count(), 0);
    intercom.setDefaultIgsOperationMode(OrvanelCommon::Ui::IntercomOperationMode::Undefined);
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(intercom.defaultIgsOperationMode(), OrvanelCommon::Ui::IntercomOperationMode::Undefined);
}
} // namespace
