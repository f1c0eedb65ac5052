#pragma once
// Shared pieces of the preset window tests: the start the program-wide
// state is given (and put back after each test); slot names written as
// bytes; and the gallery writer.
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/ParamImage.h"
#include "support/ProgramState.h"
#include "support/state/PresetState.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

// Gives each test the same start: English, device online, no lock, no
// current slot, the six slots named "P1".."P6".
class PresetGlobalsTest : public teststate::ProgramStateTest<teststate::PresetState> {
protected:
    void SetUp() override
    {
        DataLockGuard lock(g_csData);
        g_bChinese = 0;
        g_bDeviceOnline = 1;
        g_bLockOn = 0;
        g_bLockFromButton = 0;
        g_curPresetSlot = 0;
        for (int slot = 1; slot <= 6; ++slot)
            SetSlotName(slot, std::string("P") + char('0' + slot));
        SetLiveName("Live");
    }

    // The 16 name bytes: `bytes` and zero fill (a longer text is cut at 16).
    static void SetField(std::span<std::uint8_t> field, std::string_view bytes)
    {
        std::ranges::fill(field, std::uint8_t{0});
        std::copy_n(bytes.begin(), std::min(bytes.size(), field.size()), field.begin());
    }
    static void SetSlotName(int slot, std::string_view bytes)
    {
        DataLockGuard lock(g_csData);
        SetField(ImageBytes(g_storedPresets.at(slot - 1), kNameOffset, kNameSize), bytes);
    }
    static void SetLiveName(std::string_view bytes)
    {
        DataLockGuard lock(g_csData);
        SetField(ImageBytes(g_paramImage, kNameOffset, kNameSize), bytes);
    }
    using Field = std::array<std::uint8_t, kNameSize>;
    static Field FieldOf(std::string_view bytes)
    {
        Field field{};
        SetField(field, bytes);
        return field;
    }
    static Field SlotField(int slot)
    {
        DataLockGuard lock(g_csData);
        Field field{};
        std::ranges::copy(ImageBytes(g_storedPresets.at(slot - 1), kNameOffset, kNameSize), field.begin());
        return field;
    }
    static Field LiveField()
    {
        DataLockGuard lock(g_csData);
        Field field{};
        std::ranges::copy(ImageBytes(g_paramImage, kNameOffset, kNameSize), field.begin());
        return field;
    }
    static std::array<Field, 6> AllSlotFields()
    {
        std::array<Field, 6> all{};
        for (int slot = 1; slot <= 6; ++slot)
            all.at(slot - 1) = SlotField(slot);
        return all;
    }
};

// Writes the window's picture into $VXT_GALLERY_DIR under `name`, with its
// caption (the window system's, so not in the grab) drawn above it.
inline void WriteGalleryPicture(QWidget& window, const QString& name, bool withCaption = true)
{
    const QString dir = qEnvironmentVariable("VXT_GALLERY_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QPixmap shot = window.grab();
    const int captionHeight = withCaption ? 22 : 0;
    QPixmap framed(shot.width(), shot.height() + captionHeight);
    framed.fill(QColor(0x30, 0x30, 0x60));
    QPainter painter(&framed);
    painter.setPen(Qt::white);
    painter.setFont(window.font());
    if (withCaption)
        painter.drawText(QRect(6, 0, shot.width() - 12, captionHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         window.windowTitle());
    painter.drawPixmap(0, captionHeight, shot);
    painter.end();
    framed.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
