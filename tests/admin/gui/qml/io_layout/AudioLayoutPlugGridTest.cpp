// The plug grid of the audio layout editor, driven by mouse clicks on its
// plugs: the candidate each click makes of the one before, the grid's
// geometry (height with and without boards, the pair separators, a stereo
// shape, the rows above and below as wide as the grid), the colours of plugs
// and shapes by id, selection and connections, taken plugs passing clicks to
// their row's shape, a pair partly taken leaving the candidate as it was,
// and the layouts of the test server's generated devices drawn with no
// shape over another.

#include "AudioLayoutFixture.h"

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using audiolayouttest::LayoutAbonent;
using audiolayouttest::LayoutDevice;
using nlohmann::json;

// Distinct colours for the editor's six, so that each one drawn is known.
const char* const kGridColours = R"(
    area.selectedBorderColor = "#ff0000"
    area.selectedFillColor = "#00ff00"
    area.hasIdBorderColor = "#0000ff"
    area.hasConnectionsFillColor = "#ffff00"
    area.noIdBorderColor = "#ff00ff"
    area.freePlugBorderColor = "#00ffff"
)";

class AudioLayoutPlugGridTest : public audiolayouttest::AudioLayoutFixture
{
protected:
    void UseGridColours()
    {
        for (const QString& line : QString::fromUtf8(kGridColours).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.trimmed().isEmpty())
                Eval(line.trimmed());
        harness->Settle();
    }
    // A property of the grid's item made by `repeater` at `index`, as text.
    std::string Of(const char* repeater, int index, const char* property)
    {
        return InGrid(QStringLiteral("String(%1.itemAt(%2).%3)")
                          .arg(QLatin1String(repeater))
                          .arg(index)
                          .arg(QLatin1String(property))
                          .toUtf8()
                          .constData())
            .toString()
            .toStdString();
    }
    // The circle of a plug: "size fill border-width border-colour".
    std::string PlugLook(int channel, bool input)
    {
        const char* repeater = input ? "in_plugs" : "out_plugs";
        return Of(repeater, channel, "children[0].width") + " " + Of(repeater, channel, "children[0].color") + " " +
               Of(repeater, channel, "children[0].border.width") + " " +
               Of(repeater, channel, "children[0].border.color");
    }
    // A row's shape: "fill border-width border-colour".
    std::string ShapeLook(int row)
    {
        return Of("shapes", row, "color") + " " + Of("shapes", row, "border.width") + " " +
               Of("shapes", row, "border.color");
    }
    // The rectangle of a row's shape in the grid: "x,y wxh".
    std::string ShapeBox(int row)
    {
        return Of("shapes", row, "x") + "," + Of("shapes", row, "y") + " " + Of("shapes", row, "width") + "x" +
               Of("shapes", row, "height");
    }
};

TEST_F(AudioLayoutPlugGridTest, EachClickOnAFreePlugGrowsOrReplacesTheCandidate)
{
    Open({LayoutDevice("io", 8, json::array())}, "io");
    struct Case
    {
        std::optional<std::pair<int, const char*>> candidate;
        int channel;
        bool input;
        const char* result;
    };
    const Case cases[] = {
        {std::nullopt, 3, true, "3:MonoIn"},
        {std::nullopt, 5, false, "5:MonoOut"},
        {{{2, "MonoIn"}}, 2, true, "none"},
        {{{2, "MonoOut"}}, 2, false, "none"},
        {{{2, "MonoIn"}}, 2, false, "2:MonoIo"},
        {{{2, "MonoIn"}}, 3, true, "2:StereoIn"},
        {{{3, "MonoIn"}}, 2, true, "2:StereoIn"},
        {{{3, "MonoIn"}}, 4, true, "4:MonoIn"},
        {{{2, "MonoIn"}}, 3, false, "2:StereoIo"},
        {{{4, "MonoOut"}}, 4, true, "4:MonoIo"},
        {{{4, "MonoOut"}}, 5, false, "4:StereoOut"},
        {{{2, "StereoIn"}}, 2, false, "2:StereoIo"},
        {{{2, "StereoIn"}}, 3, false, "2:StereoIo"},
        {{{2, "StereoIn"}}, 3, true, "3:MonoIn"},
        {{{2, "StereoIn"}}, 1, false, "1:MonoOut"},
        {{{2, "MonoIo"}}, 2, true, "2:MonoIn"},
        {{{2, "MonoIo"}}, 3, false, "2:StereoIo"},
        {{{3, "MonoIo"}}, 2, true, "2:StereoIo"},
        {{{0, "StereoIo"}}, 1, true, "1:MonoIn"},
        {{{2, "MonoIn"}}, 5, true, "5:MonoIn"},
        {{{6, "StereoOut"}}, 1, false, "1:MonoOut"},
    };
    for (const Case& c : cases)
    {
        const std::string from = c.candidate ? std::to_string(c.candidate->first) + ":" + c.candidate->second : "none";
        SCOPED_TRACE(from + ", a click on " + (c.input ? "In" : "Out") + " at " + std::to_string(c.channel));
        Eval("area.tryAddAbonent(-1, -1)");
        if (c.candidate)
            Choose(c.candidate->first, c.candidate->second);
        ASSERT_EQ(Candidate(), from);
        ClickPlug(c.channel, c.input);
        EXPECT_EQ(Candidate(), c.result);
    }
    EXPECT_EQ(Rows(), "") << "clicks add no row";
}

TEST_F(AudioLayoutPlugGridTest, TheGridIsAsHighAsItsRowsAndBoardsWithASeparatorBetweenStereoPairs)
{
    Open({LayoutDevice("one", 1, json::array()), LayoutDevice("five", 5, json::array(), {"AES"}),
          LayoutDevice("eight", 8, json::array({LayoutAbonent("s0", 0, "StereoIo")}), {"Analog", "DECT"}),
          LayoutDevice("sixteen", 16, json::array())},
         nullptr);
    QQuickItem* grid = Named("audioLayoutPlugGrid");
    struct Case
    {
        const char* device;
        int width;
        int height;
        int separators;
        std::vector<int> boardFrames; // the x of each board's frame
    };
    const Case cases[] = {
        {"one", 25 + 36, 88, 0, {}},
        {"five", 25 + 5 * 36, 118, 1, {31}},
        {"eight", 25 + 8 * 36, 118, 3, {31, 31 + 4 * 36}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device);
        Show(c.device);
        harness->Grab();
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->height(), c.height);
        EXPECT_EQ(grid->property("contentWidth").toInt(), c.width);
        EXPECT_EQ(InGrid("separators.count").toInt(), c.separators);
        for (int k = 0; k < c.separators; ++k)
        {
            // Centred on the border of channels 2k+1 and 2k+2.
            EXPECT_EQ(InGrid(QStringLiteral("separators.itemAt(%1).x + separators.itemAt(%1).width / 2")
                                 .arg(k)
                                 .toUtf8()
                                 .constData())
                          .toDouble(),
                      25 + 72 * (k + 1));
            EXPECT_EQ(InGrid(QStringLiteral("separators.itemAt(%1).height").arg(k).toUtf8().constData()).toInt(), 88);
        }
        ASSERT_EQ(InGrid("board_brackets.count").toInt(), static_cast<int>(c.boardFrames.size()));
        for (std::size_t b = 0; b < c.boardFrames.size(); ++b)
        {
            EXPECT_EQ(InGrid(QStringLiteral("board_brackets.itemAt(%1).children[0].x").arg(b).toUtf8().constData())
                          .toInt(),
                      c.boardFrames[b]);
            EXPECT_EQ(InGrid(QStringLiteral("board_brackets.itemAt(%1).children[0].y").arg(b).toUtf8().constData())
                          .toInt(),
                      82);
        }
    }
    // The stereo input-and-output row at 0 takes four plugs: dots, its
    // shape 60 x 60 over them.
    EXPECT_EQ(ShapeBox(0), "31,22 60x60");
    for (int channel : {0, 1})
        for (bool input : {true, false})
            EXPECT_EQ(Of(input ? "in_plugs" : "out_plugs", channel, "children[0].width"), "4") << channel << input;
    EXPECT_EQ(Of("in_plugs", 2, "children[0].width"), "12");
    EXPECT_EQ(InGrid("board_brackets.itemAt(1).children[2].children[0].children[0].text").toString().toStdString(),
              "DECT");

    // The candidate and status rows are as wide as a wide grid, not as the
    // area.
    Show("sixteen");
    harness->Grab();
    EXPECT_EQ(grid->property("contentWidth").toInt(), 25 + 16 * 36);
    for (const char* row : {"audioLayoutCandidateRow", "audioLayoutStatusRow"})
        EXPECT_EQ(Named(row)->width(), 25 + 16 * 36) << row;
    EXPECT_EQ(grid->width(), Eval("area.width").toDouble()) << "the grid's view fills the area";

    // A device without channels shows no grid.
    Eval("area.device = null");
    harness->Settle();
    EXPECT_FALSE(grid->isVisible());
}

TEST_F(AudioLayoutPlugGridTest, PlugsAndShapesTakeTheirColoursFromTheRowsIdSelectionAndConnections)
{
    Open({LayoutDevice("io", 8,
                       json::array({LayoutAbonent("a0", 0, "MonoIo"), LayoutAbonent("a2", 2, "StereoIo"),
                                    LayoutAbonent("a4", 4, "MonoIo")}))},
         nullptr);
    manager->LoadConnections(datamanagertest::SharedConnections({datamanagertest::ConnectionOf(
        L"c1", {datamanagertest::ConnectionMember(QStringLiteral("a2")),
                datamanagertest::ConnectionMember(QStringLiteral("a4"))})}));
    harness->Settle();
    Show("io");
    UseGridColours();
    // a4 is connected too; a0 is the plain stored row. A new row at 6.
    Choose(6, "MonoIn");
    Press("audioLayoutAddButton");
    ASSERT_EQ(NamedRows(), "0:MonoIo:a0 2:StereoIo:a2 4:MonoIo:a4 6:MonoIn");
    Eval("area.tryAddAbonent(-1, -1)");
    harness->Settle();

    const std::string freePlug = "12 #00000000 1 #00ffff";
    struct Look
    {
        const char* name;
        int selected; // the row selected by a click on its plug, -1 none
        int row;
        std::string shape;
        std::string plug;
    };
    const Look looks[] = {
        {"a stored row", -1, 0, "#00000000 1 #0000ff", "4 #0000ff 0 #00ffff"},
        {"a new row", -1, 3, "#00000000 1 #ff00ff", "4 #ff00ff 0 #00ffff"},
        {"the new row selected", 3, 3, "#00ff00 2 #ff0000", "4 #ff0000 0 #00ffff"},
        {"a stored row selected", 0, 0, "#00ff00 2 #ff0000", "4 #ff0000 0 #00ffff"},
        {"a connected stored row selected", 1, 1, "#ffff00 1 #0000ff", "4 #0000ff 0 #00ffff"},
        {"another row while one is selected", 1, 0, "#00000000 1 #0000ff", "4 #0000ff 0 #00ffff"},
    };
    const int plugOf[] = {0, 2, 4, 6};
    for (const Look& look : looks)
    {
        SCOPED_TRACE(look.name);
        if (look.selected != SelectedRow())
        {
            if (SelectedRow() >= 0)
                ClickPlug(plugOf[SelectedRow()], true); // the shape again: no selection
            if (look.selected >= 0)
                ClickPlug(plugOf[look.selected], true);
        }
        ASSERT_EQ(SelectedRow(), look.selected) << "a click on a taken plug reaches its row's shape";
        EXPECT_EQ(Candidate(), "none") << "and makes no candidate";
        EXPECT_EQ(ShapeLook(look.row), look.shape);
        EXPECT_EQ(PlugLook(plugOf[look.row], true), look.plug);
    }
    EXPECT_EQ(PlugLook(1, true), freePlug);
    EXPECT_EQ(PlugLook(6, false), freePlug) << "the mono input leaves the output free";
    EXPECT_EQ(PlugLook(3, false), "4 #0000ff 0 #00ffff") << "the stereo pair takes channel 3 too";

    // A click on a free plug while a row is selected clears the selection
    // and makes the plug the candidate, outlined.
    ASSERT_EQ(SelectedRow(), 1);
    ClickPlug(6, false);
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(Candidate(), "6:MonoOut");
    EXPECT_TRUE(Named("audioLayoutCandidateShape")->isVisible());
    EXPECT_EQ(InGrid("[candidate_shape.x, candidate_shape.y, candidate_shape.width, candidate_shape.height, "
                     "candidate_shape.border.width, candidate_shape.radius, candidate_shape.border.color].join(' ')")
                  .toString()
                  .toStdString(),
              "247 58 24 24 2 5 #ff0000");

    // The new row's border is painted in its colour.
    harness->Settle();
    const QImage image = harness->Grab();
    QQuickItem* shape = ItemOf(InGrid("shapes.itemAt(3)"));
    ASSERT_NE(shape, nullptr);
    const QPointF top = shape->mapToScene(QPointF(shape->width() / 2, 0));
    bool painted = false;
    for (int dy = -1; dy <= 1 && !painted; ++dy)
    {
        const QColor pixel = image.pixelColor(top.toPoint() + QPoint(0, dy));
        painted = std::abs(pixel.red() - 255) < 24 && pixel.green() < 24 && std::abs(pixel.blue() - 255) < 24;
    }
    EXPECT_TRUE(painted) << "no #ff00ff at the top of the new row's shape";
}

TEST_F(AudioLayoutPlugGridTest, APairWhosePlugsArePartlyTakenLeavesTheCandidate)
{
    Open({LayoutDevice("io", 4, json::array({LayoutAbonent("o3", 3, "MonoOut")}))}, "io");
    ClickPlug(2, true);
    ASSERT_EQ(Candidate(), "2:MonoIn");
    ClickPlug(3, true);
    ASSERT_EQ(Candidate(), "2:StereoIn");
    // Stereo in and out at 2 needs the output of 3.
    ClickPlug(2, false);
    EXPECT_EQ(Candidate(), "2:StereoIn");
    // The taken output of 3 passes the click to its row.
    ClickPlug(3, false);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Candidate(), "none") << "a selected row and a candidate never exist together";
}

// A VX-604's boards under their channels, in the width a side page has at
// scale 2: each board's name is read whole within the grid (not cut by the
// grid's edge, not elided) and its plate lies under the channels the device
// shows of the board, also when the board carries more channels than the
// device has (a Dante board of eight channels on a device of four).
TEST_F(AudioLayoutPlugGridTest, EachBoardsNameIsReadWholeUnderTheChannelsItCarries)
{
    const json rows = json::array({LayoutAbonent("m0", 0, "MonoIo"), LayoutAbonent("s2", 2, "StereoIo"),
                                   LayoutAbonent("i4", 4, "StereoIn"), LayoutAbonent("o6", 6, "MonoOut")});
    Open({LayoutDevice("dante4", 4, json::array({LayoutAbonent("m0", 0, "MonoIo"), LayoutAbonent("s2", 2, "StereoIo")}),
                       {"Dante"}),
          LayoutDevice("analogDante", 8, rows, {"Analog", "Dante"}),
          LayoutDevice("micAes", 12, rows, {"MIC", "AES"}), LayoutDevice("aes2", 2, json::array(), {"AES"})},
         nullptr);
    QQuickItem* content = Named("audioLayoutGridContent");
    for (const int width : {330, 480})
    {
        Eval(QStringLiteral("host.width = %1").arg(width));
        for (const char* device : {"dante4", "analogDante", "micAes", "aes2"})
        {
            SCOPED_TRACE(std::string(device) + " at " + std::to_string(width));
            Show(device);
            harness->Grab();
            const double gridWidth = Named("audioLayoutPlugGrid")->property("gridWidth").toDouble();
            const int boards = InGrid("board_brackets.count").toInt();
            ASSERT_GT(boards, 0);
            for (int b = 0; b < boards; ++b)
            {
                SCOPED_TRACE("board " + std::to_string(b));
                const QString bracket = QStringLiteral("board_brackets.itemAt(%1)").arg(b);
                QQuickItem* name =
                    ItemOf(InGrid((bracket + QStringLiteral(".children[2].children[0].children[0]")).toUtf8().constData()));
                QQuickItem* frame = ItemOf(InGrid((bracket + QStringLiteral(".children[0]")).toUtf8().constData()));
                ASSERT_NE(name, nullptr);
                ASSERT_NE(frame, nullptr);
                EXPECT_FALSE(name->property("truncated").toBool()) << name->property("text").toString().toStdString();
                const QRectF text = name->mapRectToItem(content, QRectF(0, 0, name->width(), name->height()));
                EXPECT_GE(text.left(), 0);
                EXPECT_LE(text.right(), gridWidth) << "cut by the grid's edge";
                EXPECT_GE(text.width(), name->property("implicitWidth").toDouble());
                // Under the board's shown channels.
                const double centre = text.center().x();
                EXPECT_GT(centre, frame->x());
                EXPECT_LT(centre, std::min(frame->x() + frame->width(), gridWidth));
            }
        }
    }
}

// The devices of a generated configuration whose layout the editor shows
// (VX-604, VX-607 and Ingest), each as a device of its generated type, channel
// count and abonents' channels and modes, under ids of its own (the
// generated ones hold spaces and other signs that the rows' texts do not
// take apart); the devices' ids in `ids`.
std::vector<RestApi::Device> PlugGridGeneratedLayoutDevices(const testserver::gen::Configuration& config,
                                                            std::vector<std::string>& ids)
{
    using testserver::gen::names::kAbonents;
    using testserver::gen::names::kDevices;
    std::map<std::string, json> abonentsOf;
    std::size_t next = 0;
    for (const json& abonent : config.Find(kAbonents)->records)
        abonentsOf[abonent.at("DeviceId").get<std::string>()].push_back(
            LayoutAbonent("a" + std::to_string(next++), abonent.at("AudioIoNum").get<int>(),
                          abonent.value("AudioIoMode", "Default").c_str()));
    std::vector<RestApi::Device> devices;
    for (const json& device : config.Find(kDevices)->records)
    {
        const std::string type = device.at("Type");
        if (type != "VX604" && type != "VX607" && type != "Ingest")
            continue;
        ids.push_back("gen" + std::to_string(ids.size()));
        devices.push_back(LayoutDevice(ids.back().c_str(), device.at("AudioIoCount").get<std::int64_t>(),
                                       abonentsOf[device.at("Id").get<std::string>()], {}, type.c_str()));
    }
    return devices;
}

// The demo's configuration (the installation form) and the same sizes in
// the tests' form: every row of every layout device is drawn as a shape
// within the device's channels, and no two shapes share any of the grid.
TEST_F(AudioLayoutPlugGridTest, TheGeneratedDevicesLayoutsDrawEachRowWithinTheChannelsAndNoShapeOverAnother)
{
    for (const bool installation : {true, false})
    {
        SCOPED_TRACE(installation ? "installation form" : "tests' form");
        testserver::gen::GeneratorOptions options;
        options.seed = 1;
        options.devices = 60;
        options.abonents = 600;
        options.slotCount = 1200;
        options.connections = 150;
        options.installationLike = installation;
        std::vector<std::string> ids;
        std::vector<RestApi::Device> devices = PlugGridGeneratedLayoutDevices(testserver::gen::Generate(options), ids);
        ASSERT_GE(ids.size(), 3u);
        Open(std::move(devices), nullptr);
        for (const std::string& id : ids)
        {
            Show(id.c_str());
            harness->Grab();
            const int rows = InArea("layout_model.rowCount").toInt();
            SCOPED_TRACE(id + ": " + NamedRows());
            ASSERT_GT(rows, 0);
            ASSERT_EQ(InGrid("shapes.count").toInt(), rows);
            const double right = Named("audioLayoutPlugGrid")->property("contentWidth").toDouble();
            std::vector<QRectF> boxes;
            for (int row = 0; row < rows; ++row)
            {
                QQuickItem* shape = ItemOf(InGrid(QStringLiteral("shapes.itemAt(%1)").arg(row).toUtf8().constData()));
                ASSERT_NE(shape, nullptr);
                EXPECT_TRUE(shape->isVisible()) << "row " << row;
                const QRectF box(shape->x(), shape->y(), shape->width(), shape->height());
                EXPECT_LE(box.right(), right) << "row " << row << " past the last channel";
                for (std::size_t other = 0; other < boxes.size(); ++other)
                    EXPECT_FALSE(box.intersects(boxes[other])) << "rows " << other << " and " << row << " overlap";
                boxes.push_back(box);
            }
        }
    }
}
} // namespace
