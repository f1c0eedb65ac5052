// The car of the car diagrams: on the output page and on the mixer page,
// in both languages, every speaker button, the delay field of its pair, the
// delay-link buttons and the delay faders stand on the car where their
// speakers are (front doors and dash, rear doors, trunk; left, middle,
// right), and no control covers another.
#include "mixer/MixerFixture.h"
#include "output/OutputEditFixture.h"

#include "controls/BtnPng.h"
#include "pages/mixer/MixerLayout.h"
#include "pages/output/OutputLayout.h"
#include "res/Artwork.h"
#include "res/CarDiagram.h"

#include <QStringList>

using namespace outputtest;
using art::CarZone;

namespace {

CarZone ZoneOfRole(int role)
{
    if (role <= ROLE_FL_FULL)
        return CarZone::FrontLeft;
    if (role <= ROLE_FR_FULL)
        return CarZone::FrontRight;
    if (role <= ROLE_RL_FULL)
        return CarZone::RearLeft;
    if (role <= ROLE_RR_FULL)
        return CarZone::RearRight;
    if (role <= ROLE_C_FULL)
        return CarZone::FrontCentre;
    return CarZone::Trunk;
}

// Delay pair k's zone: front left, front right, centre, rear left, rear
// right, subwoofers.
constexpr std::array<CarZone, 15> kPairZones{
    CarZone::FrontLeft, CarZone::FrontLeft, CarZone::FrontLeft, CarZone::FrontRight, CarZone::FrontRight,
    CarZone::FrontRight, CarZone::FrontCentre, CarZone::FrontCentre, CarZone::RearLeft, CarZone::RearLeft,
    CarZone::RearRight, CarZone::RearRight, CarZone::Trunk, CarZone::Trunk, CarZone::Trunk,
};

struct LinkZone {
    int id;
    CarZone zone;
};
constexpr LinkZone kLinkZones[] = {
    {6800, CarZone::FrontLeft}, {6801, CarZone::FrontLeft}, {6802, CarZone::FrontLeft},
    {6803, CarZone::FrontLeft}, {6804, CarZone::FrontRight}, {6805, CarZone::FrontRight},
    {6806, CarZone::FrontRight}, {6807, CarZone::FrontRight}, {6808, CarZone::RearLeft},
    {6809, CarZone::RearRight}, {6810, CarZone::FrontCentre}, {6811, CarZone::Trunk},
};

// Delay faders 1..6 of the output page.
constexpr std::array<CarZone, 6> kPanelZones{
    CarZone::FrontLeft, CarZone::RearLeft, CarZone::FrontCentre,
    CarZone::FrontRight, CarZone::RearRight, CarZone::Trunk,
};

struct CarControl {
    QString name;
    QRect rect;
    CarZone zone;
};

QRectF CarBody(int backgroundId)
{
    for (const art::Decor& d : art::Decorations())
        if (d.backgroundId == backgroundId && d.kind == art::DecorKind::Car)
            return QRectF(d.x, d.y, d.width, d.height);
    return {};
}

// Each control's middle is in its speaker's zone; controls at different
// places never overlap (roles that share a place never show together).
void ExpectOnTheCar(const std::vector<CarControl>& controls, std::initializer_list<int> backgrounds)
{
    for (const int background : backgrounds) {
        SCOPED_TRACE(background);
        const QRectF body = CarBody(background);
        ASSERT_FALSE(body.isEmpty()) << "no car on the background";
        for (const CarControl& c : controls)
            EXPECT_TRUE(art::CarZoneRect(body, c.zone).contains(QRectF(c.rect).center()))
                << c.name.toStdString() << " stands off its speaker's place";
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].rect != controls[j].rect) {
                EXPECT_FALSE(controls[i].rect.intersects(controls[j].rect))
                    << controls[i].name.toStdString() << " covers " << controls[j].name.toStdString();
            }
}

// The delay fields with their spins, the link buttons and the role buttons
// of a page, each with its speaker's zone.
template <class RolePlaces>
std::vector<CarControl> CarControls(QWidget* page, const RolePlaces& roles)
{
    std::vector<CarControl> controls;
    for (int k = 0; k < 15; ++k) {
        const QRect field = FindCtrl(page, 6000 + k)->geometry().united(FindCtrl(page, 6020 + k)->geometry());
        controls.push_back({QStringLiteral("delay field %1").arg(k), field, kPairZones[static_cast<std::size_t>(k)]});
    }
    for (const LinkZone& link : kLinkZones)
        controls.push_back({QStringLiteral("delay link %1").arg(link.id), FindCtrl(page, link.id)->geometry(), link.zone});
    for (const auto& place : roles)
        controls.push_back({QStringLiteral("role %1").arg(place.role), FindCtrl(page, place.id)->geometry(),
            ZoneOfRole(place.role)});
    return controls;
}

class OutputCarTest : public OutputPageFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        OpenPage(view);
    }
};

TEST_F(OutputCarTest, EverySpeakerControlStandsAtItsPlaceOnTheCar)
{
    std::vector<CarControl> controls = CarControls(page, outputpage::kRolePlaces);
    for (std::size_t p = 0; p < outputpage::kDelayPanelPlaces.size(); ++p)
        controls.push_back({QStringLiteral("delay fader %1").arg(p + 1),
            QRect(outputpage::kDelayPanelPlaces[p], outputpage::kDelayPanelSize), kPanelZones[p]});
    ExpectOnTheCar(controls, {286, 287, 758, 759});
}

class MixerCarTest : public MixerFixture {};

TEST_F(MixerCarTest, EverySpeakerControlStandsAtItsPlaceOnTheCar)
{
    std::vector<CarControl> controls = CarControls(page.get(), mixerpage::kRolePlaces);
    ExpectOnTheCar(controls, {523, 7030});
    // A centre speaker alone stands between the places of the pair.
    const QRect single(mixerpage::kCentreSingleButton, QSize(32, 32));
    const QRect singleField(mixerpage::kCentreSingleEdit,
        mixerpage::kDelayEditSize + QSize(mixerpage::kDelaySpinWidth, 0));
    ExpectOnTheCar({{"centre alone", single, CarZone::FrontCentre},
                       {"centre field alone", singleField, CarZone::FrontCentre}},
        {523, 7030});
    EXPECT_FALSE(single.intersects(singleField));
}

TEST(CarDiagramTest, BothPagesShowTheSameCarInBothLanguages)
{
    const QRectF car = CarBody(286);
    for (const int background : {287, 758, 759, 784, 785, 523, 7030})
        EXPECT_EQ(CarBody(background), car) << background;
}

} // namespace
