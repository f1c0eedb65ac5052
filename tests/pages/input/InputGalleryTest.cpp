// Pictures of the input page in both languages (PEQ, GEQ, EQ disabled,
// output configuration 0) and of the selector strip per AUX layout, written
// into VXT_GALLERY_DIR when it is set. Without it only the places are checked.
#include "InputPageFixture.h"

#include "pages/graph/FStatic.h"
#include "res/Artwork.h"

#include <QDir>
#include <QPixmap>

namespace {

class InputGallery : public InputPageFixture {
protected:
    void Write(const QString& name, QWidget& widget)
    {
        const QString dir = qEnvironmentVariable("VXT_GALLERY_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        ASSERT_TRUE(widget.grab().save(QDir(dir).filePath(name)));
    }

    void Refresh()
    {
        page->SetLanguageBitmaps();
        page->ApplyOutputLayout();
        page->ApplyChannelSelection(false);
    }
};

TEST_F(InputGallery, PageAndStripInBothLanguages)
{
    art::ClearUnknownRequests();
    for (int chinese : {0, 1}) {
        const QString lang = chinese ? "zh" : "en";
        g_bChinese = chinese;
        art::ClearCache();
        page->OnDeviceChannelChanged(0, 3);
        rootRecord->GetMusicInData(3)->SetEqMode(0);
        Refresh();
        Write("input_peq_" + lang + ".png", *page);

        rootRecord->GetMusicInData(3)->SetEqMode(1);
        Refresh();
        Write("input_geq_" + lang + ".png", *page);
        rootRecord->GetMusicInData(3)->SetEqMode(0);

        g_sysEqDisabled = 1;
        page->RefreshChannelButtons();
        Write("input_eq_disabled_" + lang + ".png", *page);
        g_sysEqDisabled = 0;
        page->RefreshChannelButtons();

        g_sysOutputConfig = 0;
        Refresh();
        Write("input_config0_" + lang + ".png", *page);
        g_sysOutputConfig = 3;
        Refresh();

        for (int layout : {1, 2, 0}) {
            page->SelectAnalogLayout(layout);
            Write(QString("input_strip_layout%1_%2.png").arg(layout).arg(lang), *page->Selector());
        }
    }
    EXPECT_TRUE(art::UnknownRequests().empty()) << "a picture without artwork: " << art::UnknownRequests()[0].id;
}

TEST_F(InputGallery, PlacesFollowTheTemplateAndStayInsideTheTabArea)
{
    EXPECT_EQ(ChannelButton(0)->pos(), QPoint(28, 41));
    EXPECT_EQ(page->Selector()->geometry(), QRect(221, 462, 860, 175));
    // The view's page area is 1200 pixels wide.
    constexpr int kTabWidth = 1200;
    for (int id : {3950, 3951, 3940, 3953, 3564, 3614, 3664, 3864, 3914, 3514})
        EXPECT_LE(Ctrl<QWidget>(id)->geometry().right(), kTabWidth - 1) << id;
    EXPECT_LE(page->Graph()->geometry().right(), kTabWidth - 1);
}

} // namespace
