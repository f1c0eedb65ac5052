/*
 * Turns the records' next pending change into a device frame. BuildChangeFrame maps each kind of
 * ChangeWrite to a frame builder. SendNextChange takes the change and builds its frame under the
 * data lock, then posts the preset-name notice once the lock is released. The engine overload
 * queues that frame and reports whether there was one.
 */
#include "link/ChangeScan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "link/FrameBuilders.h"
#include "link/KTVCommand.h"
#include "link/KTVFrame.h"
#include "model/DataLock.h"
#include "model/RecordWrites.h"
#include "platform/MessageIds.h"
#include "platform/Messages.h"

namespace {

// The device's item code of each SystemItemWrite, in declaration order.
constexpr std::array<std::uint8_t, 3> kItemCodes{ITEM_MASTER, ITEM_SETTINGS, ITEM_PRESET_NAME};

int ItemCode(SystemItemWrite item)
{
    // The enum's values index kItemCodes directly, so a new SystemItemWrite needs its code added
    // at the same position, or the index runs past the array.
    return kItemCodes[static_cast<std::size_t>(item)];
}

} // namespace

std::unique_ptr<CSendData> BuildChangeFrame(const ChangeWrite& write)
{
    return std::visit(
        [](const auto& w) -> std::unique_ptr<CSendData> {
            using W = std::decay_t<decltype(w)>;
            // A kind with no branch of its own builds no frame, so the engine overload queues
            // nothing and returns false.
            if constexpr (std::is_same_v<W, StatusPollWrite>)
                return BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0);
            else if constexpr (std::is_same_v<W, SystemItemWrite>)
                return BuildItemWrite(ItemCode(w), 0);
            else if constexpr (std::is_same_v<W, SliceWriteRequest>)
                return BuildSliceWrite(static_cast<int>(w.block), w.channel, w.slot);
            else if constexpr (std::is_same_v<W, BlockWriteRequest>)
                // The record has just packed its block into the live image.
                return BuildBlockWrite(w.preset, static_cast<int>(w.block), w.channel, true, true);
            else
                return nullptr;
        },
        write);
}

std::unique_ptr<CSendData> SendNextChange(CKTV_Data& data, QObject* nameNoticeTarget)
{
    std::unique_ptr<CSendData> packet;
    bool renamed = false;
    {
        DataLockGuard lock(g_csData);
        // Taking the change and building its frame share one lock, so the frame is built from the
        // same state the change was taken from.
        const PendingChange next = data.TakeNextChange();
        packet = BuildChangeFrame(next.write);
        renamed = next.presetNameChanged;
    }
    // Posted, never sent: the worker must not wait for the view.
    if (renamed)
        PostMessage(nameNoticeTarget, WM_PRESET_NAME_CHANGED, 0, 0);
    return packet;
}

bool SendNextChange(CKTV_Data& data, CKTVCommand& engine, QObject* nameNoticeTarget)
{
    auto packet = SendNextChange(data, nameNoticeTarget);
    // No frame was built, so nothing is queued and the caller learns that nothing was sent.
    if (!packet)
        return false;
    engine.AddSendData(std::move(packet));
    return true;
}
