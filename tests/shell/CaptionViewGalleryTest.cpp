// A picture of the start view in both languages, written when VXT_GALLERY_DIR is set.
#include "shell/CaptionView.h"

#include "model/DataDefine.h"
#include "support/WholeProgramState.h"
#include "support/GalleryDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(CaptionViewGallery, WritesTheStartView)
{
    const QString dir = GalleryDir();
    if (dir.isEmpty())
        GTEST_SKIP() << "set VXT_GALLERY_DIR";
    const teststate::SavedWholeProgramState saved;
    for (const bool chinese : {false, true}) {
        g_bChinese = chinese ? 1 : 0;
        CCaptionView view;
        view.grab().save(dir + (chinese ? QStringLiteral("/caption-view-zh.png") : QStringLiteral("/caption-view-en.png")));
    }
}

} // namespace
