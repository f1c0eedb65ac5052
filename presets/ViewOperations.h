#pragma once
// What the pages and the preset windows may ask of the main view: its
// transfers and sends to the device, its file commands and a few shared
// displays. The view implements it; a page or dialog holds a pointer to it,
// so neither ever reaches a transport or the shell itself, and tests hand
// them a recording fake instead of a whole view.
//
// Every call runs on the UI thread. Calls that queue to the device take the
// link lock themselves and send nothing without an open link.
class CViewOperations {
public:
    virtual ~CViewOperations() = default;

    // Queues the CMD_WRITE of system item `item` built with `arg`.
    virtual void SendSystemItem(int item, int arg) = 0;
    // Makes the change scan queue (true) or forget (false) the master item.
    virtual void SetMasterPending(bool pending) = 0;
    // Queues system item 98: the answer to a refused stored value.
    virtual void SendAuxMode() = 0;

    // Whole-block sends framed by a mute, for bulk edits of one channel.
    virtual void SendMusicBlockMuted(int channel, int unused) = 0;
    virtual void SendOutputBlockMuted(int output, int unused) = 0;
    // Output roles item and crossovers: mode 0 one output, mode 1 all eight.
    virtual void SendOutputRoles(int output, int mode) = 0;

    virtual void ResetInputEQ(int channel) = 0;
    virtual void OnResetOutputEQ() = 0;
    virtual void CopyOutputChannel(int from, int to) = 0;
    // Copies along the left/right pairs; nonzero when the current output was a target.
    virtual int ApplyLinkPairs(int direction) = 0;
    virtual void RefreshOutputPage() = 0;

    // Stored presets in the device.
    virtual void ReadPresetFromDevice(int n, bool unused) = 0;
    virtual void WritePresetToDevice(int n, bool pack) = 0;
    virtual void WriteSlotName(int n) = 0;
    virtual void ShowLiveName(bool send) = 0;
    virtual void ReadAllPresetsFromDevice() = 0;
    virtual void OnReadAllPresetsFile() = 0;

    // Output map files; ReadOutputMapFile is nonzero on success.
    virtual int ReadOutputMapFile() = 0;
    virtual void SaveOutputMapFile() = 0;

    // Lock (true) or unlock (false) the device's data with a code.
    virtual void SetDataLock(bool lock) = 0;
    // Posts `msg` to the view itself (page changes the view makes once the
    // click that asked for them is over).
    virtual void PostViewMessage(unsigned msg) = 0;
    // Voids the device's input-source reports already posted to the view and
    // the switches to the device's channel a handled report posted to the
    // view and the pages, so that a report older than the user's channel
    // choice cannot undo it.
    virtual void DiscardInputSourceReports() = 0;

    // The connection-failure prompt of the current transport.
    virtual void ShowNotConnected() = 0;
    // True while a transport to the device is open (the view's m_bLinkOpen).
    virtual bool IsLinkOpen() const = 0;
};
