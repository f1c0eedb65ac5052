// Pictures of the car diagrams and the mixer's role names: the car is drawn
// where the backgrounds place it, with its front marked; every role name fits
// its plate at the one size of its language and stands centred on it, with
// nothing else drawn beside it.
#include "res/Artwork.h"
#include "res/CarDiagram.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int kRoleNamesEnglish = 4200;
constexpr int kRoleNamesChinese = 4230;
constexpr int kRoles = 25;

// Columns of the picture that carry text: pixels far lighter than the plate.
std::pair<int, int> InkColumns(const QImage& image)
{
    int left = image.width();
    int right = -1;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (qGray(image.pixel(x, y)) > 80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(NamePlates, EveryRoleNameFitsAtItsLanguagesSizeAndStandsCentred)
{
    for (const int first : {kRoleNamesEnglish, kRoleNamesChinese}) {
        for (int r = 0; r < kRoles; ++r) {
            const art::Entry* e = art::Find(first + r);
            ASSERT_NE(e, nullptr) << first + r;
            EXPECT_EQ(e->kind, art::Kind::NamePlate) << first + r;
            const QString name = QString::fromUtf8(e->lang == art::Lang::Chinese ? e->zh : e->en);
            const QFontMetricsF fm(art::NamePlateFont(e->lang));
            EXPECT_LE(fm.horizontalAdvance(name), art::NamePlateTextWidth(e->width))
                << name.toStdString() << " would be drawn smaller than the other names";
            const auto [left, right] = InkColumns(art::Image(first + r));
            ASSERT_LE(left, right) << name.toStdString() << " is not drawn";
            EXPECT_NEAR(left, e->width - 1 - right, 2) << name.toStdString() << " is not centred alone";
        }
    }
    EXPECT_EQ(art::NamePlateFont(art::Lang::Chinese).pixelSize(), 12);
}

// An output without a role reads as nothing assigned in both languages,
// never as the role list's "NULL" / "空".
TEST(NamePlates, TheNoRolePlateShowsADash)
{
    for (const int id : {kRoleNamesEnglish, kRoleNamesChinese}) {
        const art::Entry* e = art::Find(id);
        ASSERT_NE(e, nullptr) << id;
        const QString name = QString::fromUtf8(e->lang == art::Lang::Chinese ? e->zh : e->en);
        EXPECT_EQ(name, QStringLiteral("\u2014")) << id;
    }
}

TEST(CarDiagram, TheCarIsDrawnWithItsFrontMarkedOnTheCarDiagramBackgrounds)
{
    for (const art::Decor& d : art::Decorations()) {
        if (d.kind != art::DecorKind::Car)
            continue;
        SCOPED_TRACE(d.backgroundId);
        EXPECT_STRNE(d.en, "");
        EXPECT_STRNE(d.zh, "");
        const QImage page = art::Image(d.backgroundId);
        const QRectF body(d.x, d.y, d.width, d.height);
        // The body is lighter than the panel it stands on; the zones lie
        // over the body, front to back.
        const QPoint outside(d.x - 6, d.y + d.height / 2);
        const QPoint door(d.x + 4, d.y + d.height / 2);
        EXPECT_GT(qGray(page.pixel(door)), qGray(page.pixel(outside)) + 10);
        const QRectF front = art::CarZoneRect(body, art::CarZone::FrontCentre);
        const QRectF rearLeft = art::CarZoneRect(body, art::CarZone::RearLeft);
        const QRectF trunk = art::CarZoneRect(body, art::CarZone::Trunk);
        EXPECT_LT(front.top(), rearLeft.top());
        EXPECT_LT(rearLeft.top(), trunk.top());
        EXPECT_LT(art::CarZoneRect(body, art::CarZone::FrontLeft).center().x(), body.center().x());
        EXPECT_GT(art::CarZoneRect(body, art::CarZone::FrontRight).center().x(), body.center().x());
    }
}

} // namespace
