// Pictures of the input page in both languages (PEQ, GEQ, EQ disabled,
// output configuration 0) and of the selector strip per AUX layout, written
// into VXT_GALLERY_DIR when it is set. Without it only the places are checked.
#include "InputPageFixture.h"

#include "pages/graph/FStatic.h"
#include "res/Artwork.h"

#include <QDir>
#include <QPixmap>

#include <utility>
#include <vector>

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

// Every shown control of the page, in page pixels, with its id.
std::vector<std::pair<int, QRect>> ShownControls(const QWidget& page)
{
    std::vector<std::pair<int, QRect>> shown;
    for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&page))
            shown.emplace_back(GetCtrlId(child), child->geometry());
    return shown;
}

TEST_F(InputGallery, PlacesFollowTheTemplateInsideThePageArea)
{
    // Across, a dialog unit is 1248/1024 pixels; down, 572/431.
    EXPECT_EQ(ChannelButton(0)->pos(), QPoint(28, 36));
    EXPECT_EQ(Ctrl(3958)->pos(), QPoint(46, 523));
    EXPECT_EQ(Ctrl(3950)->pos(), QPoint(1086, 419));
    EXPECT_EQ(Ctrl(3953)->pos(), QPoint(1081, 537));
    EXPECT_EQ(page->Graph()->geometry(), QRect(207, 12, 981, 207));
    EXPECT_EQ(page->Selector()->geometry(), QRect(221, 392, 860, 175));

    // In both EQ modes and with every optional input shown, each shown
    // control lies inside the view's 1200 x 572 page area, clear of its
    // right edge where the view's frame stands, and none covers another.
    constexpr int kClearOfFrame = 6;
    const QRect area(0, 0, 1200 - kClearOfFrame, 572);
    for (int mode : {0, 1}) {
        rootRecord->GetMusicInData(0)->SetEqMode(mode);
        page->ApplyChannelSelection(false);
        const auto shown = ShownControls(*page);
        ASSERT_FALSE(shown.empty());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(area.contains(shown[i].second)) << "mode " << mode << ": " << shown[i].first;
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].second.intersects(shown[j].second))
                    << "mode " << mode << ": " << shown[i].first << " and " << shown[j].first;
        }
    }
}

} // namespace
