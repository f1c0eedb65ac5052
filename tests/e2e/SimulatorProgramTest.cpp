// The trial without hardware as the README tells it: the simulator program
// started on its own with a port the system picks, the program pointed at
// it with VXT281_DEVICE, the link up once the loopback address answers
// (also while every reply waits a little), and the simulator stopped with a
// signal; arguments it cannot keep are refused.
#include "ProgramFixture.h"

#include <QProcess>
#include <QRegularExpression>

namespace e2e {
namespace {

// Stops the simulator however the test ends.
struct SimulatorProcess {
    QProcess process;
    ~SimulatorProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(static_cast<int>(kPatience.count()));
        }
    }
};

// The port from the simulator's first line, "vxt281-sim listening on 127.0.0.1:PORT"; 0 when there is none.
std::uint16_t ListeningPort(QProcess& sim)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!sim.canReadLine()) {
        if (std::chrono::steady_clock::now() > deadline || sim.state() == QProcess::NotRunning)
            return 0;
        sim.waitForReadyRead(100);
    }
    static const QRegularExpression firstLine(QStringLiteral("^vxt281-sim listening on 127\\.0\\.0\\.1:(\\d+)\\n$"));
    const QRegularExpressionMatch match = firstLine.match(QString::fromLatin1(sim.readLine()));
    return match.hasMatch() ? static_cast<std::uint16_t>(match.captured(1).toUInt()) : 0;
}

// The simulator's arguments besides "--port 0": none, and a reply delay
// (well inside the program's wait for a reply) that the link rides out.
struct SimulatorArguments {
    const char* name;
    QStringList extra;
};

class SimulatorProgramTest : public ProgramFixture, public testing::WithParamInterface<SimulatorArguments> {};

TEST_P(SimulatorProgramTest, ConnectsToTheSimulatorProgram)
{
    SimulatorProcess sim;
    sim.process.start(QStringLiteral(VXT_SIM_BINARY), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + GetParam().extra);
    ASSERT_TRUE(sim.process.waitForStarted(static_cast<int>(kPatience.count()))) << sim.process.errorString().toStdString();
    const std::uint16_t simPort = ListeningPort(sim.process);
    ASSERT_NE(simPort, 0) << sim.process.readAllStandardError().toStdString();

    StartProgram(Transport::Tcp, simPort);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Online(); }));
    EXPECT_TRUE(ConnectedShown());
    EXPECT_TRUE(script.Runs().empty());
    // The in-process simulator was never asked.
    EXPECT_EQ(server.ConnectionsAccepted(), 0);
    for (const std::string& pinged : probe.Pinged())
        EXPECT_EQ(pinged, "127.0.0.1");

    StopProgram();
    sim.process.terminate();
    ASSERT_TRUE(sim.process.waitForFinished(static_cast<int>(kPatience.count())));
    EXPECT_EQ(sim.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process.exitCode(), 0) << sim.process.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Arguments, SimulatorProgramTest,
                         testing::Values(SimulatorArguments{"Plain", {}},
                                         SimulatorArguments{"ReplyDelay", {QStringLiteral("--reply-delay"), QStringLiteral("50")}}),
                         [](const testing::TestParamInfo<SimulatorArguments>& param) { return param.param.name; });

// Arguments the simulator cannot keep end it at once with status 2, before it listens.
TEST(SimulatorProgramArguments, RefusesWhatItCannotKeep)
{
    const std::vector<QStringList> refused{
        {QStringLiteral("--port"), QStringLiteral("65536")},
        {QStringLiteral("--port"), QStringLiteral("12ab")},
        {QStringLiteral("--reply-delay"), QStringLiteral("901")},
        {QStringLiteral("--reply-delay"), QStringLiteral("-1")},
        {QStringLiteral("--reply-delay"), QStringLiteral("fast")},
        {QStringLiteral("--reply-delay")},
        {QStringLiteral("--unknown")},
    };
    for (const QStringList& arguments : refused) {
        SimulatorProcess sim;
        sim.process.start(QStringLiteral(VXT_SIM_BINARY), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
        ASSERT_TRUE(sim.process.waitForFinished(static_cast<int>(kPatience.count()))) << arguments.join(' ').toStdString();
        EXPECT_EQ(sim.process.exitStatus(), QProcess::NormalExit) << arguments.join(' ').toStdString();
        EXPECT_EQ(sim.process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(sim.process.readAllStandardOutput().isEmpty()) << arguments.join(' ').toStdString();
    }
}

} // namespace
} // namespace e2e
