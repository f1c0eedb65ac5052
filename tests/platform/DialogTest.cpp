// The modal seam, the dialog base's keys and close box, and the conversion
// of dialog units to pixels.
#include "platform/Dialog.h"
#include "platform/DialogUnits.h"
#include "platform/ModalSeam.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// A dialog that records what ran, and can refuse to close on Enter and Esc.
class ProbeDialog : public CDialog {
public:
    // When true, OnOK and OnCancel still count the call but skip the base handler, so Enter and
    // Esc leave the dialog open.
    bool refuseKeys = false;
    int inits = 0;
    int oks = 0;
    int cancels = 0;

    void OnOK() override
    {
        ++oks;
        if (!refuseKeys)
            CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        if (!refuseKeys)
            CDialog::OnCancel();
    }
    // The close box closes even a dialog that ignores Enter and Esc.
    void OnClose() override { EndDialog(IDCANCEL); }

protected:
    // Counts runs so the modal tests can see that initialisation happened before the answerer
    // looked at the dialog.
    void OnInitDialog() override { ++inits; }
};

void PressKey(QWidget& target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
}

TEST(ModalSeam, AnswererDecidesWithoutANestedLoopAndInitRunsFirst)
{
    ProbeDialog dialog;
    int seenInits = -1;
    // The answerer stands in for the nested event loop: DoModal calls it with the dialog, and
    // whatever code the answerer ends the dialog with becomes DoModal's return value.
    const ScopedModalAnswerer answer([&](QDialog& d) {
        seenInits = static_cast<ProbeDialog&>(d).inits;
        static_cast<CDialog&>(d).EndDialog(IDYES);
    });
    EXPECT_EQ(dialog.DoModal(), IDYES);
    EXPECT_EQ(seenInits, 1);
}

TEST(ModalSeam, AnAnswerThatClosesNothingEndsCancelled)
{
    ProbeDialog dialog;
    const ScopedModalAnswerer answer([](QDialog&) {});
    // The answerer returned without ending the dialog, so DoModal reports IDCANCEL and the window
    // ends up hidden.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalSeam, ScopesNestAndRestoreThePreviousAnswerer)
{
    ProbeDialog dialog;
    const ScopedModalAnswerer outer([](QDialog& d) { d.done(IDOK); });
    {
        // While inner lives it replaces outer; its destruction puts outer back, which the second
        // DoModal shows by returning IDOK.
        const ScopedModalAnswerer inner([](QDialog& d) { d.done(IDNO); });
        EXPECT_EQ(dialog.DoModal(), IDNO);
    }
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(ModalSeam, WithoutAnAnswererTheDialogRunsItsOwnLoop)
{
    ProbeDialog dialog;
    // With no answerer DoModal runs a real nested loop, so this zero-delay timer, firing inside
    // that loop, is what ends it.
    QTimer::singleShot(0, &dialog, [&] { dialog.EndDialog(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

struct KeyCase {
    const char* name;
    int key;
    bool refuse;
    bool focusButton;
    int oks;
    int cancels;
    bool stillOpen;
};

class DialogKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(DialogKeys, EnterAndEscTakeTheWindowsRoads)
{
    const KeyCase& c = GetParam();
    ProbeDialog dialog;
    dialog.refuseKeys = c.refuse;
    auto* edit = new QLineEdit(&dialog);
    auto* button = new QPushButton(QStringLiteral("Other"), &dialog);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    dialog.show();
    (c.focusButton ? static_cast<QWidget*>(button) : edit)->setFocus();
    QApplication::processEvents();
    // The key goes to whichever widget actually took focus, as a real press would, so a focused
    // push button can take Enter for itself without OnOK running.
    PressKey(*QApplication::focusWidget(), c.key);
    EXPECT_EQ(dialog.oks, c.oks);
    EXPECT_EQ(dialog.cancels, c.cancels);
    EXPECT_EQ(clicks, c.focusButton && c.key != Qt::Key_Escape ? 1 : 0);
    EXPECT_EQ(dialog.isVisible(), c.stillOpen);
    dialog.EndDialog(IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    testing::Values(KeyCase{"EnterRunsOnOK", Qt::Key_Return, false, false, 1, 0, false},
                    KeyCase{"KeypadEnterRunsOnOK", Qt::Key_Enter, false, false, 1, 0, false},
                    KeyCase{"EscRunsOnCancel", Qt::Key_Escape, false, false, 0, 1, false},
                    KeyCase{"EnterOnAButtonPressesIt", Qt::Key_Return, false, true, 0, 0, true},
                    KeyCase{"RefusedEnterStaysOpen", Qt::Key_Return, true, false, 1, 0, true},
                    KeyCase{"RefusedEscStaysOpen", Qt::Key_Escape, true, false, 0, 1, true}),
    testsupport::CaseName<KeyCase>);

TEST(Dialog, TheCloseBoxRunsOnClose)
{
    ProbeDialog dialog;
    dialog.refuseKeys = true;
    dialog.show();
    // close() succeeds because OnClose ends the dialog with IDCANCEL, even though refuseKeys would
    // have blocked Esc.
    EXPECT_TRUE(dialog.close());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST(Dialog, AHandlerThatStaysOpenKeepsTheWindowOnClose)
{
    class Stubborn : public CDialog {
    public:
        void OnClose() override {}
    } dialog;
    dialog.show();
    // An OnClose that does nothing turns the close request down: close() returns false and the
    // window stays shown, so EndDialog(IDOK) ends it by hand.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    dialog.EndDialog(IDOK);
}

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero)
{
    // Each product is divided and rounded to the nearest integer, with halves going away from
    // zero. For example, 5 * 6 / 4 = 7.5 gives 8, and -7.5 gives -8 whichever factor carries the
    // sign. A zero denominator yields 0.
    for (const MulDivCase& c : {MulDivCase{5, 6, 4, 8},    // 7.5
                                MulDivCase{3, 6, 4, 5},    // 4.5
                                MulDivCase{1, 6, 4, 2},    // 1.5
                                MulDivCase{7, 13, 8, 11},  // 11.375
                                MulDivCase{-5, 6, 4, -8},  // -7.5
                                MulDivCase{5, -6, 4, -8},
                                MulDivCase{5, 6, -4, -8},
                                MulDivCase{0, 6, 4, 0},
                                MulDivCase{9, 1, 0, 0}})
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(DialogUnits, RectanglesConvertEdgesNotSizes)
{
    // 183 x 78 units of a 6 x 13 font: 275 x 127 pixels.
    EXPECT_EQ(DluSize(dlu::kMsSansSerif8, 183, 78), QSize(275, 127));
    // Edges 1 and 2 units give 2 and 3 pixels: a one-unit control at 1 is
    // one pixel wide, though one unit alone rounds to 2.
    EXPECT_EQ(DluRect(dlu::kArial8, 1, 1, 1, 1), QRect(2, 2, 1, 1));
    // The right and bottom edges come from converting 110 and 70 units. The pixel size is their
    // difference from the converted left and top, not a conversion of 100 x 50 on its own.
    EXPECT_EQ(DluRect(dlu::kArial9, 10, 20, 100, 50), QRect(18, 35, 175, 88));
    // The expected pixels equal 100 * 1248 / 1024 = 121.875, rounded to 122, and 100 * 652 / 431,
    // about 151.3, rounded to 151.
    EXPECT_EQ(DluToPixelsX(DialogUnitScale{1248, 1024, 652, 431}, 100), 122);
    EXPECT_EQ(DluToPixelsY(DialogUnitScale{1248, 1024, 652, 431}, 100), 151);
}

} // namespace
