/*
 * Reads and writes preset names in the name fields of g_storedPresets and g_paramImage, and wraps
 * the boxes the preset windows show. Every access to those fields in this file holds g_csData only
 * around the byte copy, and any box is shown before or after that lock. The manager stores a name
 * in three steps: CheckPresetName, then WriteStoredName, then SendLiveToSlot. It deletes with
 * ClearStoredName then SendClearedName, and recalls with LoadSlotIntoLive alone. ToField alone
 * decides whether an encoded name fits a field.
 */
#include "presets/PresetSlots.h"

#include "controls/MessageBox.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/ParamImage.h"
#include "model/SystemItems.h"
#include "model/Tables.h"
#include "platform/CodePage.h"
#include "presets/PresetDialogLook.h"
#include "presets/PresetTexts.h"
#include "presets/ViewOperations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// The int form of kNameSize, for the helpers that take a byte count as int.
constexpr int kNameFieldBytes = static_cast<int>(kNameSize);
// Names the device reports carry at most 13 characters; two names are the
// same when their first 13 bytes are.
constexpr int kCompareBytes = 13;

using NameField = std::array<std::uint8_t, kNameSize>;

// Slot is 1-based, so slot 3 is element 2. at() throws for a slot outside the array, which is why
// callers test IsStoredSlot first. The span points into shared storage and must only be used while
// g_csData is held.
std::span<std::uint8_t> SlotNameField(int slot)
{
    return ImageBytes(g_storedPresets.at(static_cast<std::size_t>(slot - 1)), kNameOffset, kNameSize);
}

// The live set's name bytes inside g_paramImage; the same locking rule as SlotNameField applies.
std::span<std::uint8_t> LiveNameField()
{
    return ImageBytes(g_paramImage, kNameOffset, kNameSize);
}

// The name as a stored field; nullopt when it does not fit.
std::optional<NameField> ToField(const QString& name)
{
    // Zero-initialised so that any byte StringToField leaves untouched is zero.
    NameField field{};
    if (!StringToField(field, kNameFieldBytes, EncodeDeviceText(name)))
        return std::nullopt;
    return field;
}

// Chosen by the language flag at each call, so a language switch takes effect on the next box.
int PromptCode()
{
    return g_bChinese != 0 ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish;
}

} // namespace

// Returns the button the user pressed, such as IDYES, which DeleteSlot compares against.
int PromptBox(QWidget* owner, const QString& text, unsigned type)
{
    return TimedMessageBox(owner, text, QString(), type, 0, PromptCode());
}

// Always a single OK button, with 0 passed for the title code.
int NoticeBox(QWidget* owner, const QString& text)
{
    return TimedMessageBox(owner, text, QString(), MB_OK, 0, 0);
}

bool DeviceOnlineOrTell(QWidget* owner)
{
    if (g_bDeviceOnline != 0)
        return true;
    NoticeBox(owner, Tr(g_msgNotConnectedToDevice));
    return false;
}

QString ShownSlotName(int slot)
{
    if (!IsStoredSlot(slot))
        return {};
    // The bytes are copied under the lock and decoded after it is released, so the lock covers
    // only the copy.
    std::string bytes;
    {
        DataLockGuard lock(g_csData);
        bytes = FieldToString(SlotNameField(slot), kNameFieldBytes);
    }
    return DecodeDeviceText(bytes);
}

// Checks run in a fixed order and the first failure wins. Given "   ", the empty test passes and
// the blank test returns AllSpaces before the length is considered.
PresetNameCheck CheckPresetName(int slot, const QString& name)
{
    if (name.isEmpty())
        return PresetNameCheck::Empty;
    if (IsBlankString(EncodeDeviceText(name)))
        return PresetNameCheck::AllSpaces;
    const std::optional<NameField> field = ToField(name);
    if (!field)
        return PresetNameCheck::TooLong;
    // Passes slot - 1, the same zero-based index SlotNameField uses. Only kCompareBytes bytes are
    // compared, so two names that differ only after byte 13 count as duplicates.
    if (IsDuplicatePreset(slot - 1, *field, true, kCompareBytes))
        return PresetNameCheck::Duplicate;
    return PresetNameCheck::Ok;
}

void ShowNameCheckMessage(QWidget* owner, PresetNameCheck check)
{
    const BilingualText* text = nullptr;
    // Every enum value is handled, and text stays null only for Ok, which returns before the box.
    switch (check) {
    case PresetNameCheck::Ok: return;
    case PresetNameCheck::Empty: text = &g_msgPresetNameEmpty; break;
    case PresetNameCheck::AllSpaces: text = &g_msgPresetNameAllSpaces; break;
    case PresetNameCheck::TooLong: text = &g_msgCharLenError; break;
    case PresetNameCheck::Duplicate: text = &g_msgPresetNameDuplicate; break;
    }
    PromptBox(owner, Tr(*text), MB_OK);
}

void LoadSlotIntoLive(CViewOperations& view, QWidget* owner, int slot)
{
    // The slot test comes first, so a bad slot returns without showing any box.
    if (!IsStoredSlot(slot) || !DeviceOnlineOrTell(owner))
        return;
    {
        DataLockGuard lock(g_csData);
        // The slot's name is written over the live name before the read is asked for. The view
        // call is made after the lock is released.
        std::ranges::copy(SlotNameField(slot), LiveNameField().begin());
    }
    view.ReadPresetFromDevice(slot, true);
}

bool WriteStoredName(QWidget* owner, int slot, const QString& name)
{
    if (!IsStoredSlot(slot))
        return false;
    // Asked again here: the link may have gone while the name was typed,
    // and a slot renamed without its data would be a lie.
    if (!DeviceOnlineOrTell(owner))
        return false;
    // Fit is checked again so this function is correct even without a prior CheckPresetName. A
    // name that does not fit shows the TooLong message and leaves both fields unchanged.
    const std::optional<NameField> field = ToField(name);
    if (!field) {
        ShowNameCheckMessage(owner, PresetNameCheck::TooLong);
        return false;
    }
    // One guard covers both copies, so the link worker never sees the slot name changed without
    // the live name.
    DataLockGuard lock(g_csData);
    std::ranges::copy(*field, SlotNameField(slot).begin());
    std::ranges::copy(*field, LiveNameField().begin());
    return true;
}

void SendLiveToSlot(CViewOperations& view, int slot)
{
    // The live name is shown and sent before the live set is written into the slot.
    view.ShowLiveName(true);
    view.WritePresetToDevice(slot, true);
}

void ClearStoredName(int slot)
{
    if (!IsStoredSlot(slot))
        return;
    DataLockGuard lock(g_csData);
    // Only the name bytes are cleared; the slot's other data is left as it was.
    std::ranges::fill(SlotNameField(slot), std::uint8_t{0});
}

void SendClearedName(CViewOperations& view, int slot)
{
    // For the current slot the view's WriteSlotName is used; any other slot gets only the
    // ITEM_PRESET_NAME item, with the slot as its argument.
    if (g_curPresetSlot.load() == slot)
        view.WriteSlotName(slot);
    else
        view.SendSystemItem(ITEM_PRESET_NAME, slot);
}
