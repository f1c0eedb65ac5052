#pragma once
// Where gallery tests write their pictures: $VXT_GALLERY_DIR, made if
// missing. Empty when the variable is unset, and the gallery tests skip.
#include <QDir>
#include <QString>

inline QString GalleryDir()
{
    const QString dir = qEnvironmentVariable("VXT_GALLERY_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}
