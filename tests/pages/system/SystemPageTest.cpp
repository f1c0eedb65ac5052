// The system page on real records: what an opening shows (and asks), the
// order of the two thresholds, releases and attacks, the ratio's steps,
// linked outputs, the noise gate, keys that never close it, the marks the
// change scan sends, its places, and its pictures in both languages.
#include "../output/OutputTestSupport.h"

#include "controls/NumEdit.h"
#include "controls/NumMessageLog.h"
#include "controls/NumSpin.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/graph/OM_EXT_LIMStatic.h"
#include "pages/system/CurSYSDlg.h"
#include "platform/CtrlId.h"
#include "res/Artwork.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QTest>
#include <QGroupBox>

#include <functional>

using namespace outputtest;
using namespace systempage;

namespace {

class SystemPageTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // Set after the base SetUp, which clears it, so every test here opens the page with the
        // device marked online.
        g_bDeviceOnline = 1;
    }

    // Opens the page on the document through its modal run; `body` acts on
    // it as the user would, then the close box closes it. The spins'
    // questions are counted and answered No.
    int Open(const std::function<void(CCurSYSDlg&)>& body)
    {
        int questions = 0;
        // Each modal run started inside DoModal comes here. A program message box is counted and
        // declined. Anything else is taken to be the page itself, which body drives and the close
        // box then ends.
        ScopedModalAnswerer answerer([&](QDialog& dialog) {
            if (auto* box = qobject_cast<CMessageBox*>(&dialog)) {
                ++questions;
                box->OnCancel();
                return;
            }
            auto& page = static_cast<CCurSYSDlg&>(dialog);
            page.show();
            page.activateWindow();
            // Keys sent by body only reach the page once it is the active window, so the page
            // waits for that for up to 60 seconds.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&page, 60000));
            body(page);
            // Closing through the close box ends the modal run, so DoModal below returns and Open
            // can report the count.
            page.OnClose();
        });
        CCurSYSDlg page;
        // The page reads and writes the document's records through m_pData. It must be set before
        // DoModal, since body runs inside that call.
        page.m_pData = &doc->m_data;
        page.DoModal();
        return questions;
    }

    static CNumEdit* Edit(CCurSYSDlg& page, int id) { return static_cast<CNumEdit*>(FindCtrl(&page, id)); }

    // Types into an edit and moves the focus away, which commits it.
    static void TypeInto(CCurSYSDlg& page, int id, const QString& text)
    {
        CNumEdit* edit = Edit(page, id);
        edit->setFocus(Qt::OtherFocusReason);
        // Selecting all first makes the typed text replace the whole value rather than insert into
        // it.
        edit->selectAll();
        Type(edit, text);
        page.setFocus(Qt::OtherFocusReason);
    }
};

TEST_F(SystemPageTest, AFreshRecordShowsTheDefaultsAndOpeningChangesNothing)
{
    Open([&](CCurSYSDlg& page) {
        // The +3 picks the fields of the fourth channel; the gate has a single field. The
        // thresholds fit (raw − 300) / 10 dBu, so the default raw 420 shows 12.0dBu.
        const std::pair<int, const char*> shown[] = {
            {kLimThresholdEdit + 3, "12.0dBu"}, {kLimAttackEdit + 3, "50ms"}, {kLimReleaseEdit + 3, "150ms"},
            {kCompThresholdEdit + 3, "0.0dBu"}, {kCompRatioEdit + 3, "1:1"}, {kCompAttackEdit + 3, "50ms"},
            {kCompReleaseEdit + 3, "150ms"}, {kGateEdit, "-80.0dB"},
        };
        for (const auto& [id, text] : shown)
            EXPECT_EQ(Edit(page, id)->text(), QString::fromLatin1(text)) << id;
        EXPECT_EQ(page.windowTitle(), QStringLiteral("System"));
    });
    // Opening alone must leave all eight outputs' limiter and compressor unmarked, so nothing is
    // sent for them later.
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(Out(c).IsLimChanged(), 0) << c;
        EXPECT_EQ(Out(c).IsCompChanged(), 0) << c;
    }
    EXPECT_FALSE(doc->m_data.GetMusicInData(0)->IsGateChanged());
}

TEST_F(SystemPageTest, EdgeCasesOfTheValues)
{
    struct Case {
        const char* name;
        std::function<void(CKTV_OutData&)> before; // the record of CH1 before opening
        std::function<void(CCurSYSDlg&)> act;
        int editId;           // the edit to read afterwards
        const char* shown;    // its text (null: not checked)
        std::function<int(CKTV_OutData&)> stored;
        int expected;         // the stored raw value
    };
    const auto limThreshold = [](CKTV_OutData& o) { return int(o.GetLimThreshold()); };
    const auto compThreshold = [](CKTV_OutData& o) { return int(o.GetCompThreshold()); };
    // Builds an action that steps the spin |times| times, with the sign choosing the direction.
    // step(kCompThresholdSpin, 15) from raw 240 would reach 255, but the case expects 250, the
    // limiter's threshold.
    const auto step = [](int spinId, int times) {
        return [=](CCurSYSDlg& page) {
            auto* spin = static_cast<CNumSpin*>(FindCtrl(&page, spinId));
            for (int i = 0; i < std::abs(times); ++i)
                spin->DeltaPos(times > 0 ? 1 : -1);
        };
    };
    const auto type = [](int id, const char* text) {
        return [=](CCurSYSDlg& page) { TypeInto(page, id, QString::fromLatin1(text)); };
    };
    // Traced numbers: a limiter typed at -10 dBu is held to the compressor's 0.0 (raw 300).
    // Release is stored as ms − 50, so 5000 gives 4950. Attack raw 3 shows 0.6ms, while raw 206
    // shows 200ms. Each ratio fits ratio × 10 − 9: 2.0 gives 11, 3.5 gives 26, 5 gives 41, and 40
    // is held to 20, giving 191.
    const Case cases[] = {
        {"limiter typed below the compressor", [](CKTV_OutData&) {}, type(kLimThresholdEdit, "-10"),
            kLimThresholdEdit, "0.0dBu", limThreshold, 300},
        {"compressor stepped up to the limiter", [](CKTV_OutData& o) { o.SetLimThreshold(250); o.SetCompThreshold(240); },
            step(kCompThresholdSpin, 15), kCompThresholdEdit, "-5.0dBu", compThreshold, 250},
        {"compressor never above 6 dBu", [](CKTV_OutData&) {}, type(kCompThresholdEdit, "12"), kCompThresholdEdit,
            "6.0dBu", compThreshold, 360},
        {"limiter -29.8 dBu", [](CKTV_OutData& o) { o.SetCompThreshold(0); }, type(kLimThresholdEdit, "-29.8"),
            kLimThresholdEdit, "-29.8dBu", limThreshold, 2},
        {"release 50 ms", [](CKTV_OutData&) {}, type(kLimReleaseEdit, "50"), kLimReleaseEdit, "50ms",
            [](CKTV_OutData& o) { return int(o.GetLimRelease()); }, 0},
        {"release 5000 ms", [](CKTV_OutData&) {}, type(kCompReleaseEdit, "5000"), kCompReleaseEdit, "5000ms",
            [](CKTV_OutData& o) { return int(o.GetCompRelease()); }, 4950},
        {"attack 0.6 ms", [](CKTV_OutData&) {}, type(kLimAttackEdit, "0.6"), kLimAttackEdit, "0.6ms",
            [](CKTV_OutData& o) { return int(o.GetLimAttack()); }, 3},
        {"attack raw 6", [](CKTV_OutData& o) { o.SetCompAttack(6); }, [](CCurSYSDlg&) {}, kCompAttackEdit, "0.9ms",
            [](CKTV_OutData& o) { return int(o.GetCompAttack()); }, 6},
        {"attack raw 7", [](CKTV_OutData& o) { o.SetCompAttack(7); }, [](CCurSYSDlg&) {}, kCompAttackEdit, "1ms",
            [](CKTV_OutData& o) { return int(o.GetCompAttack()); }, 7},
        {"attack raw 206", [](CKTV_OutData& o) { o.SetCompAttack(206); }, [](CCurSYSDlg&) {}, kCompAttackEdit,
            "200ms", [](CKTV_OutData& o) { return int(o.GetCompAttack()); }, 206},
        // A typed ratio is taken to its tenth and shown as the page shows it.
        {"ratio typed 5", [](CKTV_OutData&) {}, type(kCompRatioEdit, "5"), kCompRatioEdit, "5.0:1",
            [](CKTV_OutData& o) { return int(o.GetCompRatio()); }, 41},
        {"ratio typed 2.0", [](CKTV_OutData&) {}, type(kCompRatioEdit, "2.0"), kCompRatioEdit, "2.0:1",
            [](CKTV_OutData& o) { return int(o.GetCompRatio()); }, 11},
        {"ratio typed as shown, 3.5:1", [](CKTV_OutData&) {}, type(kCompRatioEdit, "3.5:1"), kCompRatioEdit,
            "3.5:1", [](CKTV_OutData& o) { return int(o.GetCompRatio()); }, 26},
        {"ratio typed above 20:1", [](CKTV_OutData&) {}, type(kCompRatioEdit, "40"), kCompRatioEdit, "20.0:1",
            [](CKTV_OutData& o) { return int(o.GetCompRatio()); }, 191},
        {"ratio stepped up ten times", [](CKTV_OutData&) {}, step(kCompRatioSpin, 10), kCompRatioEdit, "2.0:1",
            [](CKTV_OutData& o) { return int(o.GetCompRatio()); }, 11},
    };
    // Each case starts from fresh parameters and a new document, so writes made by one case cannot
    // carry into the next.
    for (const Case& c : cases) {
        InitDefaultParams();
        doc = std::make_unique<CVXT281Doc>();
        c.before(Out(0));
        Open([&](CCurSYSDlg& page) {
            c.act(page);
            if (c.shown != nullptr) {
                EXPECT_EQ(Edit(page, c.editId)->text(), QString::fromLatin1(c.shown)) << c.name;
            }
        });
        // Read after Open returns, that is after the page has closed, so it checks what the page
        // committed to the record.
        EXPECT_EQ(c.stored(Out(0)), c.expected) << c.name;
    }
}

TEST_F(SystemPageTest, TheRatioStepsByTenthsUpToTwoThenByHalves)
{
    Open([&](CCurSYSDlg& page) {
        // Starts from the default 1:1. Twelve steps up pass the tenths to 2.0:1 and then go by
        // halves to 3.0:1. Stepping down retraces the path and then holds at 1:1 for the last
        // steps.
        auto* spin = page.Spin(Value::CompRatio, 0);
        QStringList up;
        for (int i = 0; i < 12; ++i) {
            spin->DeltaPos(1);
            up << Edit(page, kCompRatioEdit)->text();
        }
        EXPECT_EQ(up.join(' '), "1.1:1 1.2:1 1.3:1 1.4:1 1.5:1 1.6:1 1.7:1 1.8:1 1.9:1 2.0:1 2.5:1 3.0:1");
        QStringList down;
        for (int i = 0; i < 12; ++i) {
            spin->DeltaPos(-1);
            down << Edit(page, kCompRatioEdit)->text();
        }
        EXPECT_EQ(down.join(' '), "2.5:1 2.0:1 1.5:1 1.4:1 1.3:1 1.2:1 1.1:1 1:1 1:1 1:1 1:1 1:1");
    });
}

TEST_F(SystemPageTest, ALinkedOutputFollowsInItsControlsAndCurve)
{
    // Output 1 is put in link group 0. The checks show it follows output 0, while output 2 keeps
    // its defaults: threshold 420 and attack 56.
    g_linkGroup[1] = 0;
    Open([&](CCurSYSDlg& page) {
        page.Spin(Value::LimAttack, 0)->SetPos(20);
        // The page's handler is called by hand after SetPos. It is through this call that the
        // change reaches output 1's record and spin.
        page.OnLimiterAttackChanged(0);
        EXPECT_EQ(Out(1).GetLimAttack(), 20);
        EXPECT_EQ(page.Spin(Value::LimAttack, 1)->StoredPos(), 20);

        page.Spin(Value::LimThreshold, 0)->SetPos(380);
        page.OnLimiterThresholdChanged(0);
        EXPECT_EQ(Out(1).GetLimThreshold(), 380);
        // The curve of a linked output takes the new threshold too. Output 2's curve still holds
        // the default 420.
        EXPECT_EQ(page.Graph(1)->GetThresholdCopy(), 380);
        EXPECT_EQ(page.Graph(2)->GetThresholdCopy(), 420);
        EXPECT_EQ(page.Spin(Value::LimAttack, 2)->StoredPos(), 56);
    });
}

TEST_F(SystemPageTest, TheNoiseGateBelongsToTheFirstInputWhateverTheListShows)
{
    g_bChinese = 1;
    // A gate threshold of 0 is the off state, which the field shows as the off text of the current
    // language.
    doc->m_data.GetMusicInData(0)->SetGateThreshold(0);
    Open([&](CCurSYSDlg& page) {
        EXPECT_EQ(Edit(page, kGateEdit)->text(), QStringLiteral("关闭"));
        EXPECT_EQ(page.windowTitle(), QStringLiteral("系统"));
        auto* list = static_cast<QComboBox*>(FindCtrl(&page, kSourceList));
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_EQ(list->count(), 4);
        page.Spin(Value::LimAttack, 0); // nothing read here
        // Choosing another source in the list does not move the gate: typed -100 still lands in
        // the first input's record, held to raw 20.
        list->setCurrentIndex(2);
        TypeInto(page, kGateEdit, "-100");
        EXPECT_EQ(doc->m_data.GetMusicInData(0)->GetGateThreshold(), 20);
        g_bChinese = 0;
        // After the language switch, the field's off text is refreshed so that the English "OFF"
        // typed next is recognised and stores 0.
        Edit(page, kGateEdit)->RefreshOffText();
        TypeInto(page, kGateEdit, "OFF");
    });
    EXPECT_EQ(doc->m_data.GetMusicInData(0)->GetGateThreshold(), 0);
    EXPECT_TRUE(doc->m_data.GetMusicInData(0)->IsGateChanged());
    EXPECT_FALSE(doc->m_data.GetMusicInData(1)->IsGateChanged());
}

TEST_F(SystemPageTest, EnterAndEscCommitButNeverCloseTheCloseBoxDoes)
{
    bool stillOpen = false;
    Open([&](CCurSYSDlg& page) {
        // The third output's attack field. Typing 100 ms is stored as raw 106, matching the raw
        // 206 for 200 ms case above.
        CNumEdit* edit = Edit(page, kLimAttackEdit + 2);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        Type(edit, "100");
        for (int key : {Qt::Key_Return, Qt::Key_Escape})
            Key(edit, key);
        // Sampled inside body, after both keys and before OnClose, so a close caused by either key
        // would show here as false.
        stillOpen = page.isVisible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Out(2).GetLimAttack(), 106);
    EXPECT_EQ(Out(2).IsLimChanged(), 1);
}

// The field shows the stored value held to its range, and the record takes
// what the field shows, so the compressor's next write carries it.
TEST_F(SystemPageTest, OutOfRangeStoredValuesAskOnceAndTheRecordsTakeWhatIsShown)
{
    // Factory output blocks with the compressor threshold at 420.
    for (int c = 0; c < 8; ++c)
        Out(c).SetCompThreshold(420);
    // 420 lies above the compressor's top of 360 (6.0 dBu) on all eight outputs. Yet one question
    // is asked for them all, and even the declined answer leaves the records holding 360.
    const int questions = Open([&](CCurSYSDlg& page) {
        EXPECT_EQ(Edit(page, kCompThresholdEdit + 5)->text(), QStringLiteral("6.0dBu"));
    });
    EXPECT_EQ(questions, 1);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(Out(c).GetCompThreshold(), 360) << "output " << c;
    // Taking the held values into the records calls no view operation.
    EXPECT_EQ(view.Calls().size(), 0u);
}

// What a frameless field leaves its text: QLineEdit keeps 2 pixels aside
// on either side.
int TextRoom(const CNumEdit& field)
{
    const QMargins margins = field.textMargins();
    return field.contentsRect().width() - margins.left() - margins.right() - 4;
}

TEST_F(SystemPageTest, EveryFieldShowsItsLongestTextWholeInBothLanguages)
{
    // A desktop whose font is larger than the page was drawn for.
    const QFont desktop = QApplication::font();
    // The larger font is set application-wide before the page opens, so every field inherits it.
    // The old font is put back at the end.
    QFont large = desktop;
    large.setPixelSize(16);
    QApplication::setFont(large);
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        Open([&](CCurSYSDlg& page) {
            // Gathers the gate's pair and every channel's edit and spin pairs from kPairs, offset
            // by the channel index.
            std::vector<std::pair<int, int>> fields{{kGateEdit, kGateSpin}};
            for (int c = 0; c < kChannels; ++c)
                for (const PairPlace& pair : kPairs)
                    fields.emplace_back(pair.editId + c, pair.spinId + c);
            for (const auto& [editId, spinId] : fields) {
                CNumEdit* field = Edit(page, editId);
                auto* spin = static_cast<CNumSpin*>(FindCtrl(&page, spinId));
                const QFontMetrics metrics(field->font());
                int min = 0;
                int max = 0;
                spin->GetRange32(min, max);
                QString longest;
                // Steps through every value of the spin's range and keeps the widest text the
                // field shows, measured in the field's own font.
                for (int v = min; v <= max; ++v) {
                    spin->SetPos(v);
                    if (metrics.horizontalAdvance(field->text()) > metrics.horizontalAdvance(longest))
                        longest = field->text();
                }
                EXPECT_LE(metrics.horizontalAdvance(longest), TextRoom(*field))
                    << editId << " cuts \"" << longest.toStdString() << "\"";
            }
        });
    }
    QApplication::setFont(desktop);
}

TEST_F(SystemPageTest, PlacesFollowTheArial8Template)
{
    Open([&](CCurSYSDlg& page) {
        // Exact places of the page, the first channel's group and its curve.
        EXPECT_EQ(page.size(), QSize(1095, 440));
        EXPECT_EQ(FindCtrl(&page, kGroup)->geometry(), QRect(59, 57, 249, 176));
        EXPECT_EQ(FindCtrl(&page, kGraph)->geometry(), QRect(132, 80, 101, 146));
        EXPECT_EQ(static_cast<QGroupBox*>(FindCtrl(&page, kGroup))->title(),
                  QStringLiteral("CH1  Limiter &&Compression"));
        EXPECT_EQ(static_cast<QGroupBox*>(FindCtrl(&page, kGroup + 7))->title(),
                  QStringLiteral("CH8  Limiter && Compression"));
    });
}

TEST_F(SystemPageTest, GalleryBothLanguagesWithoutUnknownPictures)
{
    // A link, a moved limiter threshold and the gate's off state are set so that the pictures show
    // those states.
    g_linkGroup[1] = 0;
    Out(0).SetLimThreshold(330);
    doc->m_data.GetMusicInData(0)->SetGateThreshold(0);
    // Cleared first so that only requests made while painting both languages are checked at the
    // end.
    art::ClearUnknownRequests();
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        Open([&](CCurSYSDlg& page) {
            const QImage picture = page.grab().toImage();
            EXPECT_EQ(picture.size(), QSize(1095, 440));
            // A picture is saved only when a gallery folder is given.
            if (const QString dir = GalleryDir(); !dir.isEmpty())
                picture.save(dir + (chinese != 0 ? "/system_page_zh.png" : "/system_page_en.png"));
        });
    }
    EXPECT_TRUE(art::UnknownRequests().empty());
}

} // namespace
