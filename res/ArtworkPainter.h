#pragma once
// Drawing of one table row into a picture. Kept apart from the registry so
// the cache and the table stay small and the drawing can be read on its own.
#include "res/Artwork.h"

#include <QImage>

namespace art {

// The picture of a row: ARGB32 premultiplied, exactly width x height.
QImage Render(const Entry& entry);

// The magenta picture of an id without a row.
QImage RenderPlaceholder(int id);

} // namespace art
