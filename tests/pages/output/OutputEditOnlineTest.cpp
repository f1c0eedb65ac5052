// Output page edits reach the simulated device on 127.0.0.1 through the real
// link and change scan: a band's gain is one write of its slot, a crossover
// family one crossover-slot write per output of the group, and the device
// ends with our slots. A graph release copies to linked outputs only what
// was dragged, linked delay steps carry the members' panels along (and a
// delay held at the end of its range carries nobody), a slope list closed
// without a choice keeps the slope the device gets, and typed text ends as
// the value the record, the device and the field share.
#include "support/CaseName.h"
#include "support/HeldSpin.h"
#include "support/PageOnlineFixture.h"

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/SliderDlg.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerGroups.h"
#include "model/SpeakerRoles.h"
#include "pages/graph/FStatic.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputLayout.h"
#include "platform/CtrlId.h"
#include "testsupport/FakeViewOperations.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace linktest;
using namespace outputpage;

namespace {

using testsupport::PrintTo;

class OutputEditOnlineTest : public PageOnlineFixture {
protected:
    void SetUp() override
    {
        PageOnlineFixture::SetUp();
        root->InitLinkTable();
        page = std::make_unique<COutputDlg>(&view, nullptr);
        page->AttachData(root.get());
        page->SetLanguageTexts();
        page->RefreshAll();
    }

    void TearDown() override
    {
        StopLink();
        page.reset();
        PageOnlineFixture::TearDown();
    }

    std::vector<std::uint8_t> OurSlot(int output, int slot) const
    {
        DataLockGuard guard(g_csData);
        const auto from = g_paramImage.begin()
            + static_cast<std::ptrdiff_t>(kOutputBlockOffset + kOutputBlockSize * static_cast<std::size_t>(output)
                                          + kSlotSize * static_cast<std::size_t>(slot));
        return {from, from + kSlotSize};
    }

    // Opens the link and waits until the device is only polled.
    void GoOnline()
    {
        OpenLink(Transport::Tcp);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= 2; }));
        ASSERT_EQ(Writes().size(), 0u);
        g_bDeviceOnline = 1;
    }

    // Front-left tweeter on output 0 and midrange on output 1, delay-linked.
    void LinkFrontLeft()
    {
        g_bOutputMapLock = 0;
        page->ApplyOutputMapLock();
        SendMessage(page.get(), WM_ASSIGN_ROLE, 0, ROLE_FL_TWEETER);
        SendMessage(page.get(), WM_ASSIGN_ROLE, 1, ROLE_FL_MIDRANGE);
        for (int id = 6800; id <= 6803; ++id)
            if (!FindCtrl(page.get(), id)->isHidden())
                SendMessage(page.get(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        ASSERT_EQ(g_speakerGroups.m_frontLeft.state, kGroupLinked);
    }

    // Main slot of an output: u16 delay at bytes 4 and 5.
    int DelayOnDevice(int output) const
    {
        const auto slot = LiveSlotOnDevice(output, SLOT_MAIN);
        return slot[4] | (slot[5] << 8);
    }

    FakeViewOperations view;
    std::unique_ptr<COutputDlg> page;
};

TEST_F(OutputEditOnlineTest, GainEditIsOneBandSlotWrite)
{
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());
    auto* edit = static_cast<CNumEdit*>(FindCtrl(page.get(), kBandGainEdit + 3));
    edit->setText(QStringLiteral("4.5"));
    edit->SetDirty(true);
    SendMessage(page.get(), WM_COMMAND, kBandGainEdit + 3, 0);
    WaitForPolls(3);

    const int slot = root->GetOutData(0)->GetBand(3)->GetSlotCode();
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].block, BLOCK_OUTPUT);
    EXPECT_EQ(writes[0].channel, 0);
    EXPECT_EQ(writes[0].sub, slot);
    EXPECT_EQ(LiveSlotOnDevice(0, slot), OurSlot(0, slot));
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

TEST_F(OutputEditOnlineTest, FamilyChangeIsOneCrossoverWritePerGroupOutput)
{
    g_linkGroup[2] = 0;
    page->RefreshPage();
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());
    auto* list = static_cast<CComBoxBtn*>(FindCtrl(page.get(), kLpFamily));
    const int other = (root->GetOutData(0)->GetLowPass().GetFamily() + 1) % 3;
    list->List()->SetCurSel(other);
    SendMessage(list, WM_COMBOBTN_SELCHANGE, static_cast<WPARAM>(other), 0);
    QCoreApplication::sendPostedEvents();
    WaitForPolls(3);

    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    std::vector<int> channels;
    for (const SimFrame& w : writes) {
        EXPECT_EQ(w.block, BLOCK_OUTPUT);
        EXPECT_EQ(w.sub, SLOT_XOVER);
        channels.push_back(w.channel);
    }
    EXPECT_EQ(channels, (std::vector<int>{0, 2}));
    for (const int o : {0, 2})
        EXPECT_EQ(LiveSlotOnDevice(o, SLOT_XOVER), OurSlot(o, SLOT_XOVER)) << o;
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

// Outputs 0 and 1 linked, band 1 at +3 dB on both and every band bypassed;
// the graph then reports band 1 after a release, with or without a drag.
struct GraphReleaseCase {
    const char* name;
    int draggedToHz; // 0: a plain click, nothing dragged
};

class GraphReleaseOnLinkedOutputs : public OutputEditOnlineTest,
                                    public testing::WithParamInterface<GraphReleaseCase> {};

TEST_P(GraphReleaseOnLinkedOutputs, CopiesOnlyADragAndKeepsTheStoredGain)
{
    constexpr int kBand = 1;
    constexpr int kPlusThreeDb = 230;
    constexpr int kBandFreq = 65;
    g_linkGroup[1] = 0;
    for (const int o : {0, 1}) {
        root->GetOutData(o)->GetBand(kBand)->SetGainCode(kPlusThreeDb);
        root->GetOutData(o)->SetBandsBypass(1);
    }
    page->RefreshAll();
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());

    CFilter* dragged = root->GetOutData(0)->GetBand(kBand);
    if (GetParam().draggedToHz != 0)
        dragged->SetFreq(GetParam().draggedToHz, true); // as the graph's drag writes it
    page->Graph()->m_bReleased = 1;
    PostMessage(page.get(), WM_GRAPH_CHANGED, kBand, CFStatic::kOutputNoticeBase);
    QCoreApplication::sendPostedEvents();
    WaitForPolls(3);

    const int freq = GetParam().draggedToHz != 0 ? GetParam().draggedToHz : kBandFreq;
    const CFilter* linked = root->GetOutData(1)->GetBand(kBand);
    EXPECT_EQ(linked->GetFreq(), freq);
    EXPECT_NEAR(linked->GetGain(), 3.0, 1e-9) << "the gain it keeps";
    EXPECT_TRUE(linked->IsBypassed());
    EXPECT_EQ(page->Graph()->m_bReleased, 0);
    auto* freqEdit = static_cast<CNumEdit*>(FindCtrl(page.get(), kBandFreqEdit + kBand));
    auto* gainEdit = static_cast<CNumEdit*>(FindCtrl(page.get(), kBandGainEdit + kBand));
    EXPECT_EQ(freqEdit->text(), QString::number(freq));
    EXPECT_EQ(gainEdit->text(), QStringLiteral("0.0"));

    std::vector<int> written;
    for (const SimFrame& w : Writes()) {
        EXPECT_EQ(w.block, BLOCK_OUTPUT);
        EXPECT_EQ(w.sub, kBand);
        written.push_back(w.channel);
    }
    if (GetParam().draggedToHz == 0) {
        EXPECT_TRUE(written.empty()) << "a click moved nothing";
        return;
    }
    EXPECT_EQ(written, (std::vector<int>{0, 1}));
    // Band slot: u16 device frequency, u16 gain word (600 while bypassed).
    const auto slot = LiveSlotOnDevice(1, kBand);
    EXPECT_EQ(slot[0] | (slot[1] << 8), freq);
    EXPECT_EQ(slot[2] | (slot[3] << 8), 600);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphReleaseOnLinkedOutputs,
                         testing::Values(GraphReleaseCase{"PlainClick", 0}, GraphReleaseCase{"FrequencyDrag", 40}),
                         testsupport::CaseName<GraphReleaseCase>);

// Front-left tweeter on output 0 and midrange on output 1, delay-linked:
// five steps of the tweeter move the midrange and its panel (panel 1) along,
// so the panel's own step goes on from there.
TEST_F(OutputEditOnlineTest, LinkedDelayStepsMoveTheMembersPanel)
{
    LinkFrontLeft();
    ASSERT_FALSE(HasFatalFailure());
    page->SetDelayUnit(DELAY_UNIT_MS);
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());

    for (int step = 0; step < 5; ++step) {
        page->PlacedUI(0).spin->DeltaPos(+1);
        QCoreApplication::sendPostedEvents();
    }
    CSliderDlg* panel1 = page->findChildren<CSliderDlg*>().at(0);
    EXPECT_EQ(root->GetOutData(1)->GetDelay(), 5);
    EXPECT_EQ(panel1->GetPos(), 5);
    panel1->UpButton()->click();
    QCoreApplication::sendPostedEvents();
    WaitForPolls(3);

    EXPECT_EQ(root->GetOutData(0)->GetDelay(), 5);
    EXPECT_EQ(root->GetOutData(1)->GetDelay(), 6);
    EXPECT_EQ(panel1->GetPos(), 6);
    EXPECT_EQ(page->PlacedUI(1).edit->text(), QStringLiteral("0.125"));
    for (const auto& [output, delay] : {std::pair{0, 5}, std::pair{1, 6}})
        EXPECT_EQ(DelayOnDevice(output), delay) << output;
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

// The linked tweeter at the top of its range, 259 samples (5.396 ms), the
// midrange at 100: holding the tweeter's up arrow or its step bar moves the
// tweeter nowhere, so the midrange stays and the device gets no write. The
// first step down then moves both, one write each.
class LinkedDelayHeldAtTheTop : public OutputEditOnlineTest,
                                public testing::WithParamInterface<testsupport::SpinHoldCase> {};

TEST_P(LinkedDelayHeldAtTheTop, MovesNoMemberAndSendsNothing)
{
    LinkFrontLeft();
    ASSERT_FALSE(HasFatalFailure());
    page->SetDelayUnit(DELAY_UNIT_MS);
    for (const auto& [output, delay] : {std::pair{0, 259}, std::pair{1, 100}}) {
        root->GetOutData(output)->SetDelay(static_cast<std::int16_t>(delay)); // offline: nothing to send
        page->PlacedUI(output).spin->SetPos(delay);
    }
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());

    CNumSpin& tweeter = *page->PlacedUI(0).spin;
    GetParam().hold(tweeter);
    QCoreApplication::sendPostedEvents();
    WaitForPolls(3);
    EXPECT_EQ(Writes().size(), 0u);
    EXPECT_EQ(root->GetOutData(1)->GetDelay(), 100);
    EXPECT_EQ(page->PlacedUI(1).spin->StoredPos(), 100);
    EXPECT_EQ(page->PlacedUI(0).edit->text(), QStringLiteral("5.396"));

    tweeter.DeltaPos(-1);
    QCoreApplication::sendPostedEvents();
    WaitForPolls(3);
    std::vector<int> channels;
    for (const SimFrame& w : Writes()) {
        EXPECT_EQ(w.block, BLOCK_OUTPUT);
        EXPECT_EQ(w.sub, SLOT_MAIN);
        channels.push_back(w.channel);
    }
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(channels, (std::vector<int>{0, 1}));
    EXPECT_EQ(DelayOnDevice(0), 258);
    EXPECT_EQ(DelayOnDevice(1), 99);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

INSTANTIATE_TEST_SUITE_P(Holds, LinkedDelayHeldAtTheTop, testing::ValuesIn(testsupport::kUpwardHolds),
                         testsupport::CaseName<testsupport::SpinHoldCase>);

// The page shown and active, so a field is typed into as the user does:
// focused, text typed over the selection, Enter, and the focus gone on.
class OutputTypingOnlineTest : public OutputEditOnlineTest {
protected:
    void SetUp() override
    {
        OutputEditOnlineTest::SetUp();
        page->resize(kPageSize);
        page->show();
        QApplication::setActiveWindow(page.get());
    }

    void TypeAndEnter(CNumEdit* edit, const QString& text)
    {
        edit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll(); // the user's new text replaces what the field shows
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace); // over the selected text
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        page->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendPostedEvents();
    }

    // The writes of `slot` of output 0 the device received.
    std::size_t WritesOfSlot(int slot) const
    {
        std::size_t n = 0;
        for (const SimFrame& w : Writes())
            n += w.block == BLOCK_OUTPUT && w.channel == 0 && w.sub == slot ? 1 : 0;
        return n;
    }
};

// Letters or an empty field read as 0, limited like any number: the record
// takes the limited value, the device gets it, and the field shows it.
using FieldOf = std::function<CNumEdit*(COutputDlg&)>;

struct TypedTextCase {
    std::string name;
    QString typed;
    FieldOf field;
    int slot; // of output 0 that carries the value; -1: the master item
    const char* shown;
    std::function<int(CKTV_Data&)> held;
    int expected;
};

class TypedTextInFields : public OutputTypingOnlineTest, public testing::WithParamInterface<TypedTextCase> {};

TEST_P(TypedTextInFields, ReadsAsZeroLimitedAndShowsWhatTheRecordHolds)
{
    const TypedTextCase& c = GetParam();
    // Output 0 as a full-range speaker, so its strip and delay field are
    // usable, and values that 0 changes, all before the device is online.
    g_bOutputMapLock = 0;
    page->ApplyOutputMapLock();
    SendMessage(page.get(), WM_ASSIGN_ROLE, 0, ROLE_FL_FULL);
    CKTV_OutData& out = *root->GetOutData(0);
    out.GetBand(0)->SetGainCode(230);
    out.SetLevel(300);
    out.SetDelay(10);
    out.GetHighPass().SetFreq(100, false);
    g_sysMasterLevel = 40;
    page->RefreshAll();
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());
    view.Clear();

    CNumEdit* edit = c.field(*page);
    TypeAndEnter(edit, c.typed);
    ASSERT_FALSE(HasFatalFailure());
    WaitForPolls(3);

    EXPECT_EQ(c.held(*root), c.expected);
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
    if (c.slot < 0) {
        EXPECT_EQ(view.Count("SetMasterPending"), 1);
    } else {
        EXPECT_GE(WritesOfSlot(c.slot), 1u);
        EXPECT_EQ(LiveSlotOnDevice(0, c.slot), OurSlot(0, c.slot));
    }
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

std::vector<TypedTextCase> TypedTextCases()
{
    const auto pageField = [](int id) -> FieldOf {
        return [id](COutputDlg& page) { return static_cast<CNumEdit*>(FindCtrl(&page, id)); };
    };
    struct Field {
        const char* name;
        FieldOf field;
        int slot;
        const char* shown;
        std::function<int(CKTV_Data&)> held;
        int expected;
    };
    const std::vector<Field> fields{
        {"Level", [](COutputDlg& page) { return page.Strip(0)->LevelEdit(); }, SLOT_MAIN, "0.0dB",
         [](CKTV_Data& d) { return int{d.GetOutData(0)->GetLevel()}; }, 600},
        {"Master", pageField(kMasterEdit), -1, "0dB", [](CKTV_Data&) { return static_cast<int>(g_sysMasterLevel); },
         60},
        {"HighPassFrequency", pageField(kHpFreqEdit), SLOT_XOVER, "20Hz",
         [](CKTV_Data& d) { return d.GetOutData(0)->GetHighPass().GetFreq(); }, 20},
        {"BandFrequency", pageField(kBandFreqEdit), 0, "20",
         [](CKTV_Data& d) { return d.GetOutData(0)->GetBand(0)->GetFreq(); }, 20},
        {"BandQ", pageField(kBandQEdit), 0, "0.404",
         [](CKTV_Data& d) { return d.GetOutData(0)->GetBand(0)->GetBandwidthIndex(); }, 295},
        {"BandGain", pageField(kBandGainEdit), 0, "0.0",
         [](CKTV_Data& d) { return d.GetOutData(0)->GetBand(0)->GetGainCode(); }, 200},
        {"Delay", [](COutputDlg& page) { return page.PlacedUI(0).edit; }, SLOT_MAIN, "0",
         [](CKTV_Data& d) { return int{d.GetOutData(0)->GetDelay()}; }, 0},
    };
    std::vector<TypedTextCase> cases;
    for (const Field& f : fields) {
        for (const auto& [suffix, typed] : {std::pair{"Letters", QStringLiteral("abc")}, std::pair{"Empty", QString()}})
            cases.push_back({std::string(f.name) + suffix, typed, f.field, f.slot, f.shown, f.held, f.expected});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fields, TypedTextInFields, testing::ValuesIn(TypedTextCases()),
                         testsupport::CaseName<TypedTextCase>);

// A typed Q takes the narrowest bandwidth whose Q does not exceed it.
struct TypedQCase {
    const char* name;
    const char* typed;
    int index;
    const char* shown;
};

class TypedQ : public OutputTypingOnlineTest, public testing::WithParamInterface<TypedQCase> {};

TEST_P(TypedQ, TakesTheNarrowestBandwidthNotAboveIt)
{
    const TypedQCase& c = GetParam();
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());
    auto* edit = static_cast<CNumEdit*>(FindCtrl(page.get(), kBandQEdit + 2));
    TypeAndEnter(edit, QString::fromLatin1(c.typed));
    ASSERT_FALSE(HasFatalFailure());
    WaitForPolls(3);

    const CFilter* band = root->GetOutData(0)->GetBand(2);
    EXPECT_EQ(band->GetBandwidthIndex(), c.index);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
    // Band slot: u16 bandwidth step at bytes 4 and 5.
    const auto slot = LiveSlotOnDevice(0, band->GetSlotCode());
    EXPECT_EQ(slot[4] | (slot[5] << 8), c.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedQ,
                         testing::Values(TypedQCase{"BetweenEntries", "1.41", 96, "1.400"},
                                         TypedQCase{"Half", "0.5", 250, "0.498"},
                                         TypedQCase{"ExactEntry", "1.414", 95, "1.414"}),
                         testsupport::CaseName<TypedQCase>);

// The high-pass slope list shows 12 dB/oct. The user opens it, the list
// takes the focus as the pointer comes over it, the pointer rests on
// 6 dB/oct, and the list closes without a choice; then a new high-pass
// frequency is typed, which applies the listed slope again. Every write of
// the crossover slot keeps 12 dB/oct, as the button still shows.
struct SlopeListCloseCase {
    const char* name;
    void (*close)(COutputDlg& page, CComBoxBtn& list);
};

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void ClickAt(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

class SlopeListClosedWithoutAChoice : public OutputTypingOnlineTest,
                                      public testing::WithParamInterface<SlopeListCloseCase> {};

TEST_P(SlopeListClosedWithoutAChoice, KeepsTheShownSlopeOnTheDevice)
{
    constexpr int kTwelveDb = 1;
    constexpr int kSixDb = 0;
    auto* list = static_cast<CComBoxBtn*>(FindCtrl(page.get(), kHpSlope));
    ASSERT_EQ(root->GetOutData(0)->GetHighPass().GetSlope(), kTwelveDb);
    ASSERT_EQ(list->GetCurSel(), kTwelveDb);
    const QString shown = list->text();
    GoOnline();
    ASSERT_FALSE(HasFatalFailure());
    QCursor::setPos(0, 0); // away from the list, so that a key is no choice

    ClickAt(list, {5, 5});
    ASSERT_TRUE(list->IsListShown());
    QApplication::setActiveWindow(list->DropWindow());
    CDropListBox* entries = list->List();
    entries->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(entries->hasFocus());
    SendMouse(entries->viewport(), QEvent::MouseMove, entries->visualItemRect(entries->item(kSixDb)).center(),
              Qt::NoButton);
    ASSERT_EQ(entries->GetCurSel(), kSixDb) << "the pointer moves the list's selection";
    GetParam().close(*page, *list);
    ASSERT_FALSE(list->IsListShown());
    QApplication::setActiveWindow(page.get());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(list->GetCurSel(), kTwelveDb);
    EXPECT_EQ(list->text(), shown);

    TypeAndEnter(static_cast<CNumEdit*>(FindCtrl(page.get(), kHpFreqEdit)), QStringLiteral("30"));
    WaitForPolls(3);
    EXPECT_EQ(root->GetOutData(0)->GetHighPass().GetSlope(), kTwelveDb);
    EXPECT_TRUE(static_cast<CBitButton*>(FindCtrl(page.get(), kHpSlope12))->GetCheck());
    const auto writes = Writes();
    ASSERT_FALSE(writes.empty());
    for (const SimFrame& w : writes) {
        EXPECT_EQ(w.block, BLOCK_OUTPUT);
        EXPECT_EQ(w.channel, 0);
        EXPECT_EQ(w.sub, SLOT_XOVER);
    }
    // Crossover slot: u16 high-pass frequency, family, slope, then the low-pass.
    const auto slot = LiveSlotOnDevice(0, SLOT_XOVER);
    EXPECT_EQ(slot[0] | (slot[1] << 8), 30);
    EXPECT_EQ(slot[3], kTwelveDb);
    EXPECT_EQ(Seen(WM_LINK_FAILED), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, SlopeListClosedWithoutAChoice,
    testing::Values(
        SlopeListCloseCase{"ClickElsewhere", [](COutputDlg& page, CComBoxBtn&) { ClickAt(&page, {600, 640}); }},
        SlopeListCloseCase{"SecondPressOnTheButton", [](COutputDlg&, CComBoxBtn& list) { ClickAt(&list, {5, 5}); }},
        SlopeListCloseCase{"FocusToThePage",
                           [](COutputDlg& page, CComBoxBtn&) { QApplication::setActiveWindow(&page); }},
        SlopeListCloseCase{"ArrowKey",
                           [](COutputDlg&, CComBoxBtn& list) {
                               QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                               QApplication::sendEvent(list.List(), &down);
                           }}),
    testsupport::CaseName<SlopeListCloseCase>);

TEST_F(OutputEditOnlineTest, OfflineEditsQueueNothing)
{
    OpenLink(Transport::Tcp);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Received(CMD_READ, BLOCK_SYSTEM, ITEM_STATUS) >= 2; }));
    g_bDeviceOnline = 0;
    auto* edit = static_cast<CNumEdit*>(FindCtrl(page.get(), kBandFreqEdit + 1));
    edit->setText(QStringLiteral("4000"));
    edit->SetDirty(true);
    SendMessage(page.get(), WM_COMMAND, kBandFreqEdit + 1, 0);
    WaitForPolls(3);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(root->GetOutData(0)->GetBand(1)->GetFreq(), 4000);
}

} // namespace
