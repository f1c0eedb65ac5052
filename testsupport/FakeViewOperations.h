/*
 * Every override sends its operation to Record, which appends a Call holding the operation's name
 * and up to two ints, so a test reads the order of operations from Calls and their number from
 * Count. bool arguments are stored as 1 or 0. The three operations that answer give back the
 * public fields as they stand at the moment of the call.
 */
#pragma once
// A stand-in for the main view in page and dialog tests and in the widget
// benchmarks: it records every operation asked of it, in order, and answers
// the few that return a value from settable fields.
#include "presets/ViewOperations.h"

#include <string>
#include <vector>

class FakeViewOperations : public CViewOperations {
public:
    // One logged operation. Arguments an operation lacks stay 0, and the defaulted == lets a test
    // compare Calls() against a whole expected vector.
    struct Call {
        std::string name;
        int a = 0;
        int b = 0;
        bool operator==(const Call&) const = default;
    };

    // IsLinkOpen, ReadOutputMapFile and ApplyLinkPairs read these fields each time they are
    // called, so a change takes effect at the next call.
    bool linkOpen = false;
    int readOutputMapResult = 1;
    int applyLinkPairsResult = 0;

    const std::vector<Call>& Calls() const { return m_calls; }
    // Empties the log only; the answer fields keep what the test set.
    void Clear() { m_calls.clear(); }
    // How many calls of `name` were made.
    int Count(const std::string& name) const
    {
        int count = 0;
        for (const Call& call : m_calls)
            count += call.name == name ? 1 : 0;
        return count;
    }

    void SendSystemItem(int item, int arg) override { Record("SendSystemItem", item, arg); }
    // SetMasterPending(true) logs {"SetMasterPending", 1, 0}.
    void SetMasterPending(bool pending) override { Record("SetMasterPending", pending ? 1 : 0); }
    void SendAuxMode() override { Record("SendAuxMode"); }
    void SendMusicBlockMuted(int channel, int unused) override { Record("SendMusicBlockMuted", channel, unused); }
    void SendOutputBlockMuted(int output, int unused) override { Record("SendOutputBlockMuted", output, unused); }
    void SendOutputRoles(int output, int mode) override { Record("SendOutputRoles", output, mode); }
    void ResetInputEQ(int channel) override { Record("ResetInputEQ", channel); }
    void OnResetOutputEQ() override { Record("OnResetOutputEQ"); }
    void CopyOutputChannel(int from, int to) override { Record("CopyOutputChannel", from, to); }
    int ApplyLinkPairs(int direction) override
    {
        Record("ApplyLinkPairs", direction);
        return applyLinkPairsResult;
    }
    void RefreshOutputPage() override { Record("RefreshOutputPage"); }
    void ReadPresetFromDevice(int n, bool unused) override { Record("ReadPresetFromDevice", n, unused ? 1 : 0); }
    void WritePresetToDevice(int n, bool pack) override { Record("WritePresetToDevice", n, pack ? 1 : 0); }
    void WriteSlotName(int n) override { Record("WriteSlotName", n); }
    void ShowLiveName(bool send) override { Record("ShowLiveName", send ? 1 : 0); }
    void ReadAllPresetsFromDevice() override { Record("ReadAllPresetsFromDevice"); }
    void OnReadAllPresetsFile() override { Record("OnReadAllPresetsFile"); }
    int ReadOutputMapFile() override
    {
        Record("ReadOutputMapFile");
        return readOutputMapResult;
    }
    void SaveOutputMapFile() override { Record("SaveOutputMapFile"); }
    void SetDataLock(bool lock) override { Record("SetDataLock", lock ? 1 : 0); }
    void PostViewMessage(unsigned msg) override { Record("PostViewMessage", static_cast<int>(msg)); }
    void DiscardInputSourceReports() override { Record("DiscardInputSourceReports"); }
    void ShowNotConnected() override { Record("ShowNotConnected"); }
    // Not logged, so Count("IsLinkOpen") stays 0 however often it is asked.
    bool IsLinkOpen() const override { return linkOpen; }

private:
    // Record("SendAuxMode") stores {"SendAuxMode", 0, 0}; the name is moved into the entry.
    void Record(std::string name, int a = 0, int b = 0) { m_calls.push_back({std::move(name), a, b}); }

    std::vector<Call> m_calls;
};
