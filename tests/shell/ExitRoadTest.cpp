// Both roads out against the simulated device (TCP and the fake HID port):
// the exit button with its three answers, and the system's close command.
// Every road that leaves joins the worker and the reachability thread and
// frees the USB claim before the view goes.
#include "ViewTestSupport.h"

#include "platform/CtrlId.h"
#include "shell/SaveData_Dlg.h"
#include "support/ModalScript.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace viewtest {
namespace {

using linktest::Transport;

// The save step of the exit road answers as the test says.
class ScriptedSaveView : public CVXT281View {
public:
    using CVXT281View::CVXT281View;
    SaveOutcome SavePresetFileForExit() override
    {
        ++saves;
        return outcome;
    }
    SaveOutcome outcome = SaveOutcome::Saved;
    int saves = 0;
};

enum class Road { Cancel, No, YesSaved, YesCancelled, YesFailed, SystemClose };

struct RoadCase {
    Road road;
    bool closes;
    int saves;
};

const char* RoadName(Road road)
{
    switch (road) {
    case Road::Cancel: return "Cancel";
    case Road::No: return "No";
    case Road::YesSaved: return "YesSaved";
    case Road::YesCancelled: return "YesCancelled";
    case Road::YesFailed: return "YesFailed";
    case Road::SystemClose: return "SystemClose";
    }
    return "";
}

void PrintTo(const RoadCase& c, std::ostream* os)
{
    *os << "Road: " << RoadName(c.road);
}

class ExitRoadTest : public ViewFixture, public testing::WithParamInterface<std::tuple<Transport, RoadCase>> {
protected:
    Transport GetTransport() const { return std::get<0>(GetParam()); }
    const RoadCase& Case() const { return std::get<1>(GetParam()); }

    int ClaimFiles() const
    {
        return static_cast<int>(QDir(claimsDir.filePath(QStringLiteral("claims"))).entryList(QDir::Files).size());
    }

    // The question answered by pressing one of its buttons.
    static std::function<void(QDialog&)> Press(int buttonId)
    {
        return [buttonId](QDialog& dialog) {
            auto* question = qobject_cast<CSaveData_Dlg*>(&dialog);
            ASSERT_NE(question, nullptr) << dialog.metaObject()->className();
            qobject_cast<QPushButton*>(FindCtrl(question, buttonId))->click();
        };
    }
};

TEST_P(ExitRoadTest, LeavesNothingRunning)
{
    auto& v = MakeView<ScriptedSaveView>();
    QWidget* frame = v.window();
    frame->show();
    OpenLink(GetTransport());
    ASSERT_TRUE(v.Link().Worker().IsThreadRunning());
    const int claimsWhileLinked = ClaimFiles();
    if (GetTransport() == Transport::Usb) {
        EXPECT_EQ(claimsWhileLinked, 1);
    }

    const Road road = Case().road;
    if (road == Road::SystemClose) {
        frame->close();
    } else {
        ModalScript script;
        switch (road) {
        case Road::Cancel: script.Then(Press(CSaveData_Dlg::kCancelId)); break;
        case Road::No: script.Then(Press(CSaveData_Dlg::kNoId)); break;
        default: script.Then(Press(CSaveData_Dlg::kYesId)); break;
        }
        v.outcome = road == Road::YesCancelled ? CVXT281View::SaveOutcome::Cancelled
                  : road == Road::YesFailed    ? CVXT281View::SaveOutcome::Failed
                                               : CVXT281View::SaveOutcome::Saved;
        v.OnExit();
    }

    EXPECT_EQ(v.saves, Case().saves);
    EXPECT_EQ(frame->isVisible(), !Case().closes);
    if (!Case().closes) {
        // Nothing was stopped: the link goes on.
        EXPECT_TRUE(v.Link().Worker().IsThreadRunning());
        EXPECT_TRUE(v.IsLinkOpen());
        EXPECT_EQ(ClaimFiles(), claimsWhileLinked);
        return;
    }
    EXPECT_EQ(v.Link().Worker().IsThreadRunning(), 0);
    EXPECT_FALSE(v.Link().Net().PingThread().IsThreadRunning());
    EXPECT_EQ(ClaimFiles(), 0);

    // Whatever the threads posted dies with the view; nothing arrives afterwards.
    // A request the worker wrote just before it was stopped may still sit in
    // the loopback socket, so the count is taken once the device has read the
    // connection to its end (the socket closes with the view; the fake HID
    // port hands every report over at once). No event loop runs between the
    // exit and the view's end, and the threads are joined, so nothing new can
    // be sent in between.
    const int connectionsAtClose = server.ConnectionsAccepted();
    DestroyView();
    ASSERT_TRUE(WaitUntil([&] { return !server.HasClient(); }));
    const std::size_t framesAtClose = device.ReceivedFrames().size();
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(device.ReceivedFrames().size(), framesAtClose);
    EXPECT_EQ(server.ConnectionsAccepted(), connectionsAtClose);
}

const RoadCase kRoads[] = {
    {Road::Cancel, false, 0},     {Road::No, true, 0},         {Road::YesSaved, true, 1},
    {Road::YesCancelled, true, 1}, {Road::YesFailed, false, 1}, {Road::SystemClose, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Roads, ExitRoadTest,
                         testing::Combine(testing::Values(Transport::Tcp, Transport::Usb), testing::ValuesIn(kRoads)),
                         [](const testing::TestParamInfo<std::tuple<Transport, RoadCase>>& param) {
                             return std::string(linktest::TransportName(std::get<0>(param.param))) + "_"
                                 + RoadName(std::get<1>(param.param).road);
                         });

TEST(SaveDataDlg, TextsAndAnswersInBothLanguages)
{
    struct Case {
        bool chinese;
        const char* caption;
        const char* yes;
        const char* no;
        const char* cancel;
        const char* question;
    };
    const Case cases[] = {
        {false, "Prompting", "YES", "NO", "Cancel", "Whether to save the current Presets file?"},
        {true, "提示", "是", "否", "取消", "是否保存当前场景文件?"},
    };
    const teststate::SavedWholeProgramState saved;
    for (const Case& c : cases) {
        g_bChinese = c.chinese ? 1 : 0;
        struct Answer {
            std::function<void(CSaveData_Dlg&)> act;
            int result;
        };
        const Answer answers[] = {
            {[](CSaveData_Dlg& d) { d.YesButton()->click(); }, IDYES},
            {[](CSaveData_Dlg& d) { d.NoButton()->click(); }, IDNO},
            {[](CSaveData_Dlg& d) { d.CancelButton()->click(); }, IDCANCEL},
            {[](CSaveData_Dlg& d) { d.OnCancel(); }, IDCANCEL}, // Esc
            {[](CSaveData_Dlg& d) { d.OnClose(); }, IDCANCEL},  // the close box
            {[](CSaveData_Dlg& d) { d.OnOK(); }, IDYES},        // Enter
        };
        for (const Answer& answer : answers) {
            CSaveData_Dlg question;
            ModalScript script;
            script.Then([&](QDialog&) {
                EXPECT_EQ(question.m_nResult, 1);
                EXPECT_EQ(question.windowTitle(), QString::fromUtf8(c.caption));
                EXPECT_EQ(question.YesButton()->text(), QString::fromUtf8(c.yes));
                EXPECT_EQ(question.NoButton()->text(), QString::fromUtf8(c.no));
                EXPECT_EQ(question.CancelButton()->text(), QString::fromUtf8(c.cancel));
                EXPECT_EQ(question.TextStatic()->text(), QString::fromUtf8(c.question));
                answer.act(question);
            });
            question.DoModal();
            EXPECT_EQ(question.m_nResult, answer.result);
        }
    }
}

} // namespace
} // namespace viewtest
