// The preset panel and the output page's handling of its messages: the
// mode pair, what each button posts, the pictures by language, and recall
// and store against the real globals and a recording view.
#include "presets/LoadSaveDlg.h"
#include "presets/PresetPanelActions.h"

#include "controls/BitButton.h"
#include "controls/ChEnEdit.h"
#include "controls/MessageBox.h"
#include "presets/SaveDlg.h"
#include "res/Artwork.h"
#include "testsupport/FakeViewOperations.h"
#include "support/ModalScript.h"
#include "PresetTestSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <optional>
#include <vector>

namespace {

using Call = FakeViewOperations::Call;

// Collects the window messages the panel posts.
class MessageSink : public QObject, public MessageHandler {
public:
    // One message as the sink received it; the defaulted == lets a whole list be compared at once.
    struct Message {
        unsigned msg;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> received;

    // Records every window message whatever its number and always returns 0.
    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        received.push_back({msg, wParam, lParam});
        return 0;
    }
    // Window-message events go to OnWindowMessage through DispatchWindowMessage; any other event
    // falls through to QObject::event.
    bool event(QEvent* event) override { return DispatchWindowMessage(event, *this) || QObject::event(event); }
    // Flushes only this sink's posted window-message events, so a test decides when posted
    // messages arrive.
    void Deliver() { QCoreApplication::sendPostedEvents(this, WindowMessageEvent::EventType()); }
};

// The sink is the panel's message target and m_page its parent widget.
class LoadSaveDlgTest : public PresetGlobalsTest {
protected:
    MessageSink m_sink;
    QWidget m_page;
};

class PanelActionsTest : public PresetGlobalsTest {
protected:
    void SetUp() override
    {
        PresetGlobalsTest::SetUp();
        // The fake view reports an open link, so actions reach the device operations; the online
        // flag comes from the base fixture.
        m_view.linkOpen = true;
    }
    // The name entry of the next store answered by `name` (none: Cancel).
    static void AnswerName(std::optional<QString> name, ModalScript& script)
    {
        // The cast assumes the next modal run is the store's name entry; with no name it is
        // cancelled, otherwise the text is set and OK pressed.
        script.Then([name](QDialog& dialog) {
            auto& entry = static_cast<CSaveDlg&>(dialog);
            if (!name) {
                entry.OnCancel();
                return;
            }
            entry.NameEdit()->setText(*name);
            entry.OnOK();
        });
    }

    FakeViewOperations m_view;
    QWidget m_page;
    // Declared after m_view and m_page, so both exist when the actions are constructed from their
    // addresses.
    CPresetPanelActions m_actions{&m_view, &m_page};
};

} // namespace

TEST_F(LoadSaveDlgTest, OpensInRecallModeAndTheModesAreExclusive)
{
    // A new panel starts in recall mode with only the recall button checked.
    CLoadSaveDlg panel(&m_sink, &m_page);
    EXPECT_EQ(panel.m_nPanelMode, CLoadSaveDlg::kRecall);
    EXPECT_TRUE(panel.RecallModeButton()->GetCheck());
    EXPECT_FALSE(panel.StoreModeButton()->GetCheck());

    struct Press {
        CBitButton* button;
        int mode;
    };
    // Pressing the button of the mode already chosen keeps that mode rather than toggling it off;
    // 1 is recall, 2 is store, and only the matching button is checked after each press.
    for (const Press& press : {Press{panel.StoreModeButton(), 2}, Press{panel.StoreModeButton(), 2},
                               Press{panel.RecallModeButton(), 1}, Press{panel.RecallModeButton(), 1},
                               Press{panel.StoreModeButton(), 2}}) {
        QTest::mouseClick(press.button, Qt::LeftButton);
        EXPECT_EQ(panel.m_nPanelMode, press.mode);
        EXPECT_EQ(panel.RecallModeButton()->GetCheck(), press.mode == 1);
        EXPECT_EQ(panel.StoreModeButton()->GetCheck(), press.mode == 2);
    }
}

TEST_F(LoadSaveDlgTest, ButtonsPostTheirMessagesWithModeAndSlot)
{
    CLoadSaveDlg panel(&m_sink, &m_page);
    // Slot 3 in recall mode posts (1, 3); OnStoreMode switches mode without a click, so slot 6
    // then posts (2, 6); the file buttons post with zero parameters.
    QTest::mouseClick(panel.SlotButton(3), Qt::LeftButton);
    panel.OnStoreMode();
    QTest::mouseClick(panel.SlotButton(6), Qt::LeftButton);
    QTest::mouseClick(panel.FileRecallButton(), Qt::LeftButton);
    QTest::mouseClick(panel.FileStoreButton(), Qt::LeftButton);
    EXPECT_TRUE(m_sink.received.empty());  // posted, not sent
    m_sink.Deliver();
    EXPECT_EQ(m_sink.received, (std::vector<MessageSink::Message>{
                                   {WM_PRESET_PANEL_SLOT, 1, 3},
                                   {WM_PRESET_PANEL_SLOT, 2, 6},
                                   {WM_PRESET_PANEL_FILE_RECALL, 0, 0},
                                   {WM_PRESET_PANEL_FILE_STORE, 0, 0},
                               }));
    // The last slot pressed stays in m_nPanelSlot.
    EXPECT_EQ(panel.m_nPanelSlot, 6);
}

TEST_F(LoadSaveDlgTest, ControlsSitAtTheirPlacesWithTheirPictures)
{
    CLoadSaveDlg panel(&m_sink, &m_page);
    EXPECT_EQ(panel.size(), QSize(183, 98));
    // Slots 1 to 6 sit at these x positions on row y = 39, and each shows picture 814 + 3 × slot,
    // e.g. slot 1 → 817 and slot 6 → 832.
    const int xs[] = {11, 39, 68, 96, 125, 153};
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(panel.SlotButton(slot)->pos(), QPoint(xs[slot - 1], 39)) << slot;
        EXPECT_FALSE(panel.SlotButton(slot)->isHidden());
        EXPECT_EQ(panel.SlotButton(slot)->CurrentBitmapId(), 814u + 3u * static_cast<unsigned>(slot));
    }
    // A seventh slot button exists but stays hidden.
    EXPECT_TRUE(panel.SlotButton(7)->isHidden());
    EXPECT_EQ(panel.RecallModeButton()->pos(), QPoint(9, 11));
    EXPECT_EQ(panel.StoreModeButton()->pos(), QPoint(104, 11));
    EXPECT_EQ(panel.FileRecallButton()->pos(), QPoint(6, 72));
    EXPECT_EQ(panel.FileStoreButton()->pos(), QPoint(96, 72));
    EXPECT_EQ(panel.RecallModeButton()->CurrentBitmapId(), 816u);
    EXPECT_EQ(panel.StoreModeButton()->CurrentBitmapId(), 814u);
    // Every picture lies inside the panel.
    for (QWidget* child : panel.findChildren<CBitButton*>()) {
        if (!child->isHidden()) {
            EXPECT_TRUE(panel.rect().contains(child->geometry())) << child->geometry().x();
        }
    }
}

TEST_F(LoadSaveDlgTest, FileButtonsOpenChineseAndFollowTheLanguageSwitch)
{
    // Clears the record of artwork requests with unknown ids, so the final check sees only this
    // panel's requests.
    art::ClearUnknownRequests();
    CLoadSaveDlg panel(&m_sink, &m_page);
    // The panel shows the Chinese pictures when built even though the fixture set English; only
    // SetLanguageBitmaps reads g_bChinese.
    EXPECT_EQ(panel.FileRecallButton()->CurrentBitmapId(), 838u);
    EXPECT_EQ(panel.FileStoreButton()->CurrentBitmapId(), 841u);
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        panel.SetLanguageBitmaps();
        EXPECT_EQ(panel.FileRecallButton()->CurrentBitmapId(), chinese ? 838u : 887u);
        EXPECT_EQ(panel.FileStoreButton()->CurrentBitmapId(), chinese ? 841u : 890u);
        // Writes nothing unless VXT_GALLERY_DIR is set; false leaves the caption strip out.
        WriteGalleryPicture(panel, QStringLiteral("panel-%1").arg(chinese ? "zh" : "en"), false);
    }
    EXPECT_TRUE(art::UnknownRequests().empty());
}

TEST_F(PanelActionsTest, OfflineBothModesSaySoAndChangeNothing)
{
    // Offline, both modes in both languages show one box with code 0, and neither the view nor any
    // name is touched.
    g_bDeviceOnline = 0;
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        for (int mode : {1, 2}) {
            ModalScript script;
            script.ThenBox(IDOK);
            m_actions.OnPresetPanelSlot(mode, 2);
            // Exactly one modal run, so no name entry opened before the offline box.
            ASSERT_EQ(script.Runs().size(), 1u);
            EXPECT_EQ(script.BoxTexts().front(), chinese ? QStringLiteral("未连接设备!") : QStringLiteral("Not connected to device!"));
            EXPECT_EQ(script.Runs().front().code, 0);
        }
    }
    EXPECT_TRUE(m_view.Calls().empty());
    EXPECT_EQ(LiveField(), FieldOf("Live"));
    EXPECT_EQ(SlotField(2), FieldOf("P2"));
}

TEST_F(PanelActionsTest, RecallTakesTheSlotNameAndReadsTheSlot)
{
    SetSlotName(4, "Club");
    // Dispatch routes the slot message to the same handler as OnPresetPanelSlot: recalling slot 4
    // copies its name into the live name and asks the view to read slot 4.
    m_actions.Dispatch(WM_PRESET_PANEL_SLOT, 1, 4);
    EXPECT_EQ(LiveField(), FieldOf("Club"));
    EXPECT_EQ(m_view.Calls(), (std::vector<Call>{{"ReadPresetFromDevice", 4, 1}}));
}

TEST_F(PanelActionsTest, StoreRefusalsShowTheirMessagesAndChangeNothing)
{
    // Slot 3's name "AB" makes the same name typed for slot 5 a duplicate.
    SetSlotName(3, "AB");
    struct Case {
        int chinese;
        const char16_t* typed;  // nullptr: Cancel
        const char16_t* message;
        int code;
    };
    // Cancel shows no box; an empty name uses the close code in both languages; all spaces and a
    // duplicate use the language's own prompt code.
    const Case cases[] = {
        {0, nullptr, nullptr, 0},
        {0, u"", u"Please enter the preset name!", CMessageBox::kCodePromptClose},
        {1, u"", u"请输入场景名!", CMessageBox::kCodePromptClose},
        {0, u"  ", u"The machine preset name can not be all spaces!", CMessageBox::kCodePromptEnglish},
        {1, u"  ", u"机器预置场景名不能全为空格!", CMessageBox::kCodePromptChinese},
        {0, u"AB", u"Have been the same machine preset name!", CMessageBox::kCodePromptEnglish},
        {1, u"AB", u"已有相同的机器预置场景名!", CMessageBox::kCodePromptChinese},
    };
    const auto before = AllSlotFields();
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        ModalScript script;
        // The name step is always queued; a box step is queued only when a refusal message is
        // expected.
        AnswerName(c.typed != nullptr ? std::optional<QString>(QString::fromUtf16(c.typed)) : std::nullopt, script);
        if (c.message != nullptr)
            script.ThenBox(IDOK);
        m_actions.OnPresetPanelSlot(2, 5);
        if (c.message != nullptr) {
            ASSERT_EQ(script.BoxTexts().size(), 1u);
            EXPECT_EQ(script.BoxTexts().front(), QString::fromUtf16(c.message));
            EXPECT_EQ(script.Runs().back().code, c.code);
        } else {
            EXPECT_TRUE(script.BoxTexts().empty());
        }
    }
    // After all refusals, every slot, the live name and the view's call list are as before.
    EXPECT_EQ(AllSlotFields(), before);
    EXPECT_EQ(LiveField(), FieldOf("Live"));
    EXPECT_TRUE(m_view.Calls().empty());
}

TEST_F(PanelActionsTest, AcceptedNamesAreStoredAsTypedAndSent)
{
    // Accepted names are stored byte for byte, surrounding spaces included; thirteen letters fit
    // the 16-byte name field.
    for (const char* typed : {"P5", " Car ", "ABCDEFGHIJKLM"}) {
        m_view.Clear();
        ModalScript script;
        AnswerName(QString::fromLatin1(typed), script);
        m_actions.Dispatch(WM_PRESET_PANEL_SLOT, 2, 5);
        EXPECT_EQ(SlotField(5), FieldOf(typed));
        EXPECT_EQ(LiveField(), FieldOf(typed));
        // The view is asked first to show the live name, then to write slot 5 to the device.
        EXPECT_EQ(m_view.Calls(), (std::vector<Call>{{"ShowLiveName", 1, 0}, {"WritePresetToDevice", 5, 1}}));
    }
}

TEST_F(PanelActionsTest, FileButtonsAskTheViewAndOtherMessagesAreNotThePanels)
{
    EXPECT_TRUE(m_actions.Dispatch(WM_PRESET_PANEL_FILE_STORE, 0, 0));
    EXPECT_TRUE(m_actions.Dispatch(WM_PRESET_PANEL_FILE_RECALL, 0, 0));
    // Dispatch returns false for a message outside the panel's set.
    EXPECT_FALSE(m_actions.Dispatch(WM_USER + 303, 0, 0));
    // Mode 3 and slot 7 are out of range and make no calls, so the only calls are the two file
    // buttons': store gives ReadAllPresetsFromDevice, then recall gives OnReadAllPresetsFile.
    m_actions.OnPresetPanelSlot(3, 2);  // no such mode
    m_actions.OnPresetPanelSlot(1, 7);  // no such slot
    EXPECT_EQ(m_view.Calls(), (std::vector<Call>{{"ReadAllPresetsFromDevice", 0, 0}, {"OnReadAllPresetsFile", 0, 0}}));
}
