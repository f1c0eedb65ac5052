#pragma once
// The car of the car diagrams (output page and mixer page): a car seen from
// above, its front up, drawn into the page backgrounds behind the speaker
// buttons, delay fields and delay faders. The zones say where on the car the
// controls of each group of speakers stand: the front doors and the dash,
// the rear doors, the trunk.
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace art {

enum class CarZone : std::uint8_t { FrontLeft, FrontCentre, FrontRight, RearLeft, RearRight, Trunk };

// Where the controls of the zone's speakers stand, for a car whose body
// (without wheels and mirrors) fills `body`. Side zones reach out past the
// doors: a control may stand on the door's edge or just outside it.
QRectF CarZoneRect(const QRectF& body, CarZone zone);

// Draws the car whose body fills `body` (antialiased); `front` is printed
// on the hood beside an arrow that points forward.
void PaintCar(QPainter& p, const QRectF& body, const QString& front, bool chinese);

} // namespace art
