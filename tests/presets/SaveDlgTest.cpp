// The preset-name entry and the output-map reset question.
#include "presets/ReMap_Dlg.h"
#include "presets/SaveDlg.h"

#include "controls/ChEnEdit.h"
#include "support/ModalScript.h"
#include "PresetTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Every test here uses the preset globals fixture, so SetSlotName and g_bChinese are available to
// set up slot names and the language before a dialog is built.
class SaveDlgTest : public PresetGlobalsTest {};

// One run of the name entry: result is what DoModal returned, name is m_strName read after the
// dialog closed, and shown is the edit's text as it was when the dialog first appeared.
struct Entered {
    int result = 0;
    QString name;
    QString shown;
};

// Runs the entry for `slot`; `act` plays the user.
Entered Enter(int slot, const std::function<void(CSaveDlg&)>& act)
{
    // The script has to exist before DoModal, because its Then callback runs inside the modal loop
    // and gets the open dialog as a plain QDialog, hence the cast below.
    ModalScript script;
    CSaveDlg dlg;
    // The slot is set before DoModal so that the dialog can prefill the edit with that slot's
    // name.
    dlg.m_nSlot = slot;
    Entered seen;
    script.Then([&](QDialog& dialog) {
        auto& entry = static_cast<CSaveDlg&>(dialog);
        // Taken before act runs, so shown records the prefill and not anything the action types.
        seen.shown = entry.NameEdit()->text();
        act(entry);
    });
    // Blocks until act closes the dialog one way or another.
    seen.result = dlg.DoModal();
    seen.name = dlg.m_strName;
    return seen;
}

} // namespace

TEST_F(SaveDlgTest, PrefillsTheShownNameAndReturnsWhatWasTypedUnchanged)
{
    // Slot 3 has spaces around its name, slot 4 has a name longer than typing allows, and slot 5
    // has none.
    SetSlotName(3, "  Club  ");
    SetSlotName(4, "ABCDEFGHIJKLMNO");  // 15 characters, from an all-presets file
    SetSlotName(5, "");

    // Accepting without editing returns the trimmed prefill "Club", not the stored "  Club  ".
    const Entered kept = Enter(3, [](CSaveDlg& dlg) { dlg.OkButton()->click(); });
    EXPECT_EQ(kept.shown, QStringLiteral("Club"));
    EXPECT_EQ(kept.result, IDOK);
    EXPECT_EQ(kept.name, QStringLiteral("Club"));

    // Typed text keeps its spaces; only the prefill is trimmed. Return sent to the dialog accepts
    // it like the OK button.
    const Entered spaces = Enter(3, [](CSaveDlg& dlg) {
        dlg.NameEdit()->clear();
        QTest::keyClicks(dlg.NameEdit(), QStringLiteral(" Car "));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &enter);
    });
    EXPECT_EQ(spaces.result, IDOK);
    EXPECT_EQ(spaces.name, QStringLiteral(" Car "));

    // The 15-character name is shown and returned whole, so the 13-character limit applies to
    // keystrokes, not to the prefill.
    const Entered longName = Enter(4, [](CSaveDlg& dlg) { dlg.OnOK(); });
    EXPECT_EQ(longName.shown, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(longName.name, QStringLiteral("ABCDEFGHIJKLMNO"));

    // An empty slot name gives an empty edit, and OK is still accepted with an empty name.
    const Entered empty = Enter(5, [](CSaveDlg& dlg) { dlg.OnOK(); });
    EXPECT_EQ(empty.shown, QString());
    EXPECT_EQ(empty.result, IDOK);
    EXPECT_EQ(empty.name, QString());
}

TEST_F(SaveDlgTest, TypingStopsAtThirteenSingleByteCharacters)
{
    QString afterLatin;
    const Entered typed = Enter(5, [&afterLatin](CSaveDlg& dlg) {
        dlg.NameEdit()->clear();
        // Sixteen letters are typed one key at a time; afterLatin shows that only the first 13
        // were kept.
        QTest::keyClicks(dlg.NameEdit(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        afterLatin = dlg.NameEdit()->text();
        // setText goes around the key limit to put a known start in place before the wide
        // character is tried.
        dlg.NameEdit()->setText(QStringLiteral("AB"));
        // A key event with no key code, carrying only the character as text, sent straight to the
        // edit.
        QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
        QApplication::sendEvent(dlg.NameEdit(), &chinese);
        dlg.OnOK();
    });
    EXPECT_EQ(afterLatin, QStringLiteral("ABCDEFGHIJKLM"));
    // A double-byte character is never taken.
    EXPECT_EQ(typed.name, QStringLiteral("AB"));
}

TEST_F(SaveDlgTest, CancelEndsWithCancelAndKeepsThePrefilledAnswer)
{
    // Three ways out: the Cancel button, Escape, and OnClose.
    const auto cancels = {
        std::function<void(CSaveDlg&)>([](CSaveDlg& dlg) { dlg.CancelButton()->click(); }),
        std::function<void(CSaveDlg&)>([](CSaveDlg& dlg) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &esc);
        }),
        std::function<void(CSaveDlg&)>([](CSaveDlg& dlg) { dlg.OnClose(); }),
    };
    for (const auto& cancel : cancels) {
        // The edit is changed before cancelling. m_strName stays "P2", so any edit is dropped and
        // the name the dialog started with is what the caller gets.
        const Entered seen = Enter(2, [&](CSaveDlg& dlg) {
            dlg.NameEdit()->setText(QStringLiteral("Other"));
            cancel(dlg);
        });
        EXPECT_EQ(seen.result, IDCANCEL);
        EXPECT_EQ(seen.name, QStringLiteral("P2"));
    }
}

TEST_F(SaveDlgTest, TextsAndPlacesInBothLanguages)
{
    for (int chinese : {0, 1}) {
        // Set before Enter so that the dialog is built in that language.
        g_bChinese = chinese;
        Enter(6, [chinese](CSaveDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), chinese ? QStringLiteral("请输入场景名") : QStringLiteral("Please enter the preset name"));
            // The label carries the slot number, 6 here.
            EXPECT_EQ(dlg.Label()->text(), chinese ? QStringLiteral("序号:6") : QStringLiteral("No.6"));
            EXPECT_EQ(dlg.OkButton()->text(), chinese ? QStringLiteral("确定") : QStringLiteral("OK"));
            EXPECT_EQ(dlg.CancelButton()->text(), chinese ? QStringLiteral("取消") : QStringLiteral("Cancel"));
            // Size and edit geometry are the same in both languages.
            EXPECT_EQ(dlg.size(), QSize(236, 89));
            EXPECT_EQ(dlg.NameEdit()->geometry(), QRect(75, 12, 139, 23));
            WriteGalleryPicture(dlg, QStringLiteral("savedlg-%1").arg(chinese ? "zh" : "en"));
            // Closes the dialog so that DoModal returns and the loop can go on to the next
            // language.
            dlg.OnCancel();
        });
    }
}

TEST_F(SaveDlgTest, ResetQuestionGivesItsResultByButton)
{
    // Each case pairs a user action with the m_nResult and the DoModal return it must give. Both
    // OK and Default return IDOK, so only m_nResult tells them apart, as kEmptied or kDefault.
    struct Case {
        std::function<void(CReMap_Dlg&)> act;
        int result;
        int modal;
    };
    const Case cases[] = {
        {[](CReMap_Dlg& dlg) { dlg.OkButton()->click(); }, CReMap_Dlg::kEmptied, IDOK},
        {[](CReMap_Dlg& dlg) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(&dlg, &enter);
         },
         CReMap_Dlg::kEmptied, IDOK},
        {[](CReMap_Dlg& dlg) { dlg.DefaultButton()->click(); }, CReMap_Dlg::kDefault, IDOK},
        {[](CReMap_Dlg& dlg) { dlg.CancelButton()->click(); }, CReMap_Dlg::kCancel, IDCANCEL},
        {[](CReMap_Dlg& dlg) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&dlg, &esc);
         },
         CReMap_Dlg::kCancel, IDCANCEL},
        {[](CReMap_Dlg& dlg) { dlg.OnClose(); }, CReMap_Dlg::kCancel, IDCANCEL},
    };
    for (const Case& c : cases) {
        // A fresh script and dialog for each case, so no case sees another's state.
        ModalScript script;
        CReMap_Dlg dlg;
        script.Then([&c](QDialog& dialog) { c.act(static_cast<CReMap_Dlg&>(dialog)); });
        EXPECT_EQ(dlg.DoModal(), c.modal);
        EXPECT_EQ(dlg.m_nResult, c.result);
    }
}

TEST_F(SaveDlgTest, ResetQuestionTexts)
{
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        ModalScript script;
        CReMap_Dlg question;
        script.Then([chinese](QDialog& dialog) {
            auto& dlg = static_cast<CReMap_Dlg&>(dialog);
            EXPECT_EQ(dlg.windowTitle(), chinese ? QStringLiteral("提示") : QStringLiteral("Prompting"));
            EXPECT_EQ(dlg.Question()->text(), chinese ? QStringLiteral("输出配置清空或恢复默认")
                                                      : QStringLiteral("The output map emptied or restore default"));
            EXPECT_EQ(dlg.OkButton()->text(), chinese ? QStringLiteral("清空") : QStringLiteral("Emptied"));
            EXPECT_EQ(dlg.DefaultButton()->text(), chinese ? QStringLiteral("默认") : QStringLiteral("Default"));
            EXPECT_EQ(dlg.CancelButton()->text(), chinese ? QStringLiteral("取消") : QStringLiteral("Cancel"));
            WriteGalleryPicture(dlg, QStringLiteral("remapdlg-%1").arg(chinese ? "zh" : "en"));
            // Only ends the modal loop; the result isn't checked here.
            dlg.OnCancel();
        });
        question.DoModal();
    }
}
