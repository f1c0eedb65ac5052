#pragma once
// The device's six stored presets as the preset windows see them: the name
// rules and the slot actions that the preset manager and the output page's
// preset panel share. The transfers themselves are the view's.
//
// Name bytes live in g_storedPresets and g_paramImage, which the link
// worker also writes when the device reports a name: every read and write
// here holds g_csData for the moment it touches them, never across a box.
#include <QString>

class CViewOperations;
class QWidget;

// Boxes of the preset windows: the prompt title of the language in use,
// and the program's own title.
int PromptBox(QWidget* owner, const QString& text, unsigned type);
int NoticeBox(QWidget* owner, const QString& text);

// True while the device is online; otherwise tells the user "Not connected
// to device!" and answers false.
bool DeviceOnlineOrTell(QWidget* owner);

// Slot 1..6's name as shown: its first 15 bytes up to the first zero,
// trimmed, as text.
QString ShownSlotName(int slot);

// The checks of a name about to be stored into a slot, in their order.
enum class PresetNameCheck { Ok, Empty, AllSpaces, TooLong, Duplicate };
PresetNameCheck CheckPresetName(int slot, const QString& name);
// The check's message in an OK box with the prompt title (nothing for Ok).
void ShowNameCheckMessage(QWidget* owner, PresetNameCheck check);

// Recall: the slot's name becomes the live name and the view reads the slot
// into the live set. Nothing without the device online (the user is told).
void LoadSlotIntoLive(CViewOperations& view, QWidget* owner, int slot);

// Store, first half: the name as typed (zero-filled to 16 bytes) into the
// slot's name field and over the live name. False when the device is not
// online (the user is told) or the name does not fit: nothing changed.
bool WriteStoredName(QWidget* owner, int slot, const QString& name);
// Store, second half: the view shows and sends the live name and writes the
// live set into the slot.
void SendLiveToSlot(CViewOperations& view, int slot);

// Delete: the slot's 16 name bytes become zero; its data stay.
void ClearStoredName(int slot);
// The emptied name to the device: with the current slot also the current
// slot cleared, else the name alone.
void SendClearedName(CViewOperations& view, int slot);
