// The artwork registry: one row per picture, every row drawable at its size,
// unknown ids visible and remembered, never a crash.
#include "res/Artwork.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using art::Res;

TEST(ArtworkTable, IdsAreUniquePerKindOfResourceAndSorted)
{
    // The key is the pair (res, id), so one number may appear once as a bitmap and once as a PNG.
    std::set<std::pair<Res, int>> seen;
    const auto table = art::Table();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const art::Entry& e = table[i];
        EXPECT_TRUE(seen.insert({e.res, e.id}).second) << "id " << e.id << " twice";
        if (i > 0) {
            const art::Entry& prev = table[i - 1];
            // A strict tuple comparison with the row before it checks that rows are sorted by
            // resource kind first and then by id.
            EXPECT_TRUE(std::tie(prev.res, prev.id) < std::tie(e.res, e.id)) << "order at id " << e.id;
        }
        EXPECT_GT(e.width, 0) << e.id;
        EXPECT_GT(e.height, 0) << e.id;
        // Language-bound rows other than backgrounds need a label: English rows need en, and every
        // other language needs zh.
        if (e.lang != art::Lang::None && e.kind != art::Kind::Background) {
            EXPECT_STRNE(e.lang == art::Lang::English ? e.en : e.zh, "") << "label missing for " << e.id;
        }
    }
}

TEST(ArtworkTable, EveryRowDrawsAtItsOwnSizeWithoutPlaceholders)
{
    // Cleared first, so that the check after the loop sees only requests made by this loop. A
    // table row that fell back to a placeholder would show up there.
    art::ClearUnknownRequests();
    for (const art::Entry& e : art::Table()) {
        const QImage image = art::Image(e.id, e.res);
        ASSERT_EQ(image.size(), QSize(e.width, e.height)) << "id " << e.id;
        // Something is drawn: not a single flat colour.
        bool varied = false;
        const QRgb first = image.pixel(0, 0);
        // Samples every second pixel in both directions and stops at the first one that differs
        // from the corner. A picture that varies only on odd rows and columns would still count as
        // blank.
        for (int y = 0; y < image.height() && !varied; y += 2)
            for (int x = 0; x < image.width() && !varied; x += 2)
                varied = image.pixel(x, y) != first;
        EXPECT_TRUE(varied) << "id " << e.id << " is blank";
    }
    EXPECT_TRUE(art::UnknownRequests().empty());
}

// Sizes the windows rely on (backgrounds, input-strip pictures, the chain
// link, the input page's fader channels), written from the layouts.
TEST(ArtworkTable, SizesTheLayoutsRelyOn)
{
    struct Case {
        int id;
        Res res;
        int w;
        int h;
    };
    const Case cases[] = {
        {383, Res::Bitmap, 1248, 652}, {389, Res::Bitmap, 1248, 652}, {523, Res::Bitmap, 1248, 652},
        {7030, Res::Bitmap, 1248, 652}, {813, Res::Bitmap, 191, 105}, {893, Res::Bitmap, 191, 105},
        {709, Res::Bitmap, 26, 13},     {620, Res::Bitmap, 50, 121},  {621, Res::Bitmap, 33, 121},
        {622, Res::Bitmap, 33, 121},    {623, Res::Bitmap, 50, 83},   {624, Res::Bitmap, 33, 83},
        {625, Res::Bitmap, 33, 83},     {654, Res::Png, 860, 175},    {670, Res::Png, 343, 100},
        {667, Res::Png, 229, 100},      {655, Res::Png, 114, 100},    {673, Res::Png, 120, 100},
        {676, Res::Png, 194, 120},      {4445, Res::Png, 343, 100},   {213, Res::Bitmap, 32, 32},
        {772, Res::Bitmap, 1196, 411},  {778, Res::Bitmap, 1196, 411},
    };
    // Size is looked up by (id, res) without drawing the picture.
    for (const Case& c : cases)
        EXPECT_EQ(art::Size(c.id, c.res), QSize(c.w, c.h)) << "id " << c.id;
}

TEST(ArtworkRegistry, UnknownIdIsAMagentaPlaceholderAndIsRemembered)
{
    art::ClearUnknownRequests();
    // 65000 is confirmed absent from the registry before it is used.
    constexpr int kNoSuchId = 65000;
    ASSERT_FALSE(art::Exists(kNoSuchId));
    const QPixmap first = art::Pixmap(kNoSuchId);
    // Asked for twice, yet only one entry is expected below, so a repeated unknown id is
    // remembered once.
    const QPixmap second = art::Pixmap(kNoSuchId);
    EXPECT_EQ(first.size(), art::kPlaceholderSize);
    EXPECT_EQ(art::Size(kNoSuchId), art::kPlaceholderSize);
    const QImage image = first.toImage();
    // A pixel near the top, a quarter of the way across, must be the palette's magenta.
    EXPECT_EQ(image.pixel(image.width() / 4, 2), art::palette::Magenta);
    EXPECT_FALSE(second.isNull());
    const auto unknown = art::UnknownRequests();
    ASSERT_EQ(unknown.size(), 1u);
    // Pixmap called without a kind records the request as a bitmap.
    EXPECT_EQ(unknown[0], (art::Unknown{kNoSuchId, Res::Bitmap}));
    art::ClearUnknownRequests();
    EXPECT_TRUE(art::UnknownRequests().empty());
}

TEST(ArtworkRegistry, BitmapAndPngIdsAreSeparate)
{
    art::ClearUnknownRequests();
    // 688 is the phone socket picture (PNG); no bitmap carries that number.
    EXPECT_TRUE(art::Exists(688, Res::Png));
    EXPECT_FALSE(art::Exists(688, Res::Bitmap));
    (void)art::Pixmap(688, Res::Bitmap);
    const auto unknown = art::UnknownRequests();
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].res, Res::Bitmap);
    art::ClearUnknownRequests();
}

TEST(ArtworkRegistry, PicturesAreCached)
{
    const QPixmap a = art::Pixmap(8101);
    const QPixmap b = art::Pixmap(8101);
    // An equal cacheKey means the same cached pixmap came back. After ClearCache the picture is
    // drawn again and must match pixel for pixel.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    art::ClearCache();
    const QPixmap c = art::Pixmap(8101);
    EXPECT_EQ(c.toImage(), a.toImage());
}

TEST(ArtworkLook, LanguagesAndStatesLookDifferent)
{
    const std::pair<int, int> pairs[] = {
        {8101, 8131},  // same button, English and Chinese
        {8101, 8111},  // normal and hover
        {8111, 8121},  // hover and pressed (checked)
        {8741, 8751},  // connected and not connected
        {383, 389},    // page background by language
        {853, 856},    // language button in each language
    };
    // Each pair must differ somewhere in its pixels, so a state or language can't reuse another's
    // picture.
    for (const auto& [a, b] : pairs)
        EXPECT_NE(art::Image(a), art::Image(b)) << a << " vs " << b;
    EXPECT_NE(art::Image(688, Res::Png), art::Image(690, Res::Png));
    EXPECT_NE(art::Image(688, Res::Png), art::Image(4454, Res::Png));
}

TEST(ArtworkLook, ThumbsAreTransparentAroundAndHaveNoKeyBlack)
{
    // Sliders may key transparency on the top-left pixel: the corner is fully
    // transparent and nothing inside the thumb is opaque pure black.
    for (const art::Entry& e : art::Table()) {
        if (e.kind != art::Kind::Thumb)
            continue;
        // Converted to ARGB32 so that qAlpha reads real alpha whatever format the image was drawn
        // in.
        const QImage image = art::Image(e.id).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << e.id;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                // Only fully opaque pixels are checked. Masking with 0xFFFFFF drops alpha, so a
                // zero means opaque pure black.
                if (qAlpha(px) == 255) {
                    EXPECT_NE(px & 0xFFFFFF, 0u) << "black at " << x << "," << y << " of " << e.id;
                }
            }
    }
}

TEST(ArtworkLook, ChannelsAndBackgroundsAreOpaque)
{
    for (const art::Entry& e : art::Table()) {
        // Only bitmap channels and backgrounds are checked, at the corner and at the centre.
        if (e.res != Res::Bitmap || (e.kind != art::Kind::Channel && e.kind != art::Kind::Background))
            continue;
        const QImage image = art::Image(e.id).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255) << e.id;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255) << e.id;
    }
}

TEST(ArtworkLook, DecorationsBelongToBackgrounds)
{
    for (const art::Decor& d : art::Decorations()) {
        const art::Entry* e = art::Find(d.backgroundId);
        ASSERT_NE(e, nullptr) << d.backgroundId;
        EXPECT_EQ(e->kind, art::Kind::Background);
        // The decoration's right and bottom edges must fall inside its background. The left and
        // top offsets aren't checked.
        EXPECT_LE(d.x + d.width, e->width + 0);
        EXPECT_LE(d.y + d.height, e->height + 0);
    }
}

TEST(ArtworkLook, HandCursorHasItsFingertipAtTheHotSpot)
{
    const QImage cursor = art::Image(213).convertToFormat(QImage::Format_ARGB32);
    // The finger's tip is drawn around (5,0..2); far corners stay clear.
    EXPECT_GT(qAlpha(cursor.pixel(5, 2)), 0);
    // The two right-hand corners must stay fully transparent.
    EXPECT_EQ(qAlpha(cursor.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(cursor.pixel(31, 0)), 0);
}

// Contact sheets of every picture, for looking at: only when
// VXT_GALLERY_DIR names a folder.
TEST(ArtworkGallery, WritesContactSheetsWhenAsked)
{
    const QString dir = qEnvironmentVariable("VXT_GALLERY_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR to write the contact sheets";
    QDir().mkpath(dir);
    constexpr int kSheetWidth = 1300;
    // Pictures go left to right with a gap of 10, and anything narrower than 30 takes 30. For
    // example, a 191-wide picture at x=8 moves the next one to 209, and a 26-wide one moves it by
    // 40. A row wraps when the next picture plus an 8 margin would pass 1300. The new row starts
    // rowH+16 lower, which leaves room for the labels.
    QImage sheet(kSheetWidth, 1400, QImage::Format_ARGB32_Premultiplied);
    int page = 0;
    int x = 8;
    int y = 8;
    int rowH = 0;
    auto flush = [&] {
        sheet.save(dir + QStringLiteral("/artwork-%1.png").arg(page++));
        x = 8;
        y = 8;
        rowH = 0;
    };
    // flush only saves and resets the position, so fresh has to repaint the backdrop after each
    // flush.
    auto fresh = [&] { sheet.fill(QColor(0x50, 0x58, 0x68)); };
    fresh();
    for (const art::Entry& e : art::Table()) {
        // Wider than 400 is left off the sheets. Two of those are saved on their own at the end.
        if (e.width > 400)
            continue;  // page backgrounds are looked at one by one
        if (x + e.width + 8 > kSheetWidth) {
            x = 8;
            y += rowH + 16;
            rowH = 0;
        }
        // When a picture and its label would pass the bottom, the sheet is saved under the next
        // page number and a new one begun.
        if (y + e.height + 16 > sheet.height()) {
            flush();
            fresh();
        }
        // A painter for each picture, ended with the loop body, so none is active on the sheet
        // when flush saves it.
        QPainter p(&sheet);
        p.drawImage(x, y, art::Image(e.id, e.res));
        p.setPen(Qt::white);
        p.setFont(art::LatinFont(9));
        // The id goes under the picture at baseline y+height+11, with "p" added for PNGs.
        p.drawText(x, y + e.height + 11, QString::number(e.id) + (e.res == Res::Png ? QStringLiteral("p") : QString()));
        x += std::max<int>(e.width, 30) + 10;
        rowH = std::max<int>(rowH, e.height);
    }
    // Saves the last partly filled sheet.
    flush();
    art::Image(383).save(dir + QStringLiteral("/artwork-383.png"));
    art::Image(813).save(dir + QStringLiteral("/artwork-813.png"));
}

} // namespace
