#pragma once
// Every wait of the device link in one place. The defaults are the device's
// own figures; tests and benchmarks shrink them so that a time-out path runs
// in milliseconds instead of seconds. Objects take a copy when they are
// made, so a test changes the values before it builds the link.
#include <chrono>

struct LinkTimings {
    using ms = std::chrono::milliseconds;

    // ---- TCP client ----
    ms netSendTimeout{1000};       // one blocking send
    ms netRecvTimeout{1000};       // one receive
    ms netConnectTimeout{3000};    // a connect that gets no answer is given up
    // A TCP transaction is over when this much time has passed without a
    // complete reply (the elapsed whole seconds exceed 3).
    ms netTransactionLimit{4000};
    ms netReconnectPause{2000};    // after a failed send or before a reconnect
    ms factoryResetWait{30000};    // the device restarts after a factory reset...
    ms factoryResetSettle{4000};   // ...and needs this much longer before we tell the view
    ms netRetryPause{500};         // ReconnectNetwork: between close and connect

    // ---- reachability ----
    ms pingPeriod{500};            // timer period of the reachability thread
    ms pingTimeout{3000};          // one system ping, child process included
    ms pingTickPause{1000};        // every tick ends with this pause
    ms restartAfterUpdate{5000};   // the device restarts after a firmware update

    // ---- USB HID ----
    ms usbReportWait{2000};        // for each input report
    ms usbReportWaitLong{50000};   // the same while the device restarts (factory reset)
    ms usbTransactionLimit{3000};  // a whole transaction (more than this fails it)
    ms usbTransactionLimitLong{50000};
    ms usbFailPause{10};           // before a transaction that ran out of time is failed
    ms usbPollPeriod{1000};        // enumeration diff for arrival and removal

    // ---- link worker ----
    ms workerWait{5000};           // wait for any of the worker's events
    ms workerPassPause{5};         // after each pump pass, outside the link lock
    ms workerIdleSleep{50};        // a pass that finds its transport down
    ms connectButtonPause{500};    // between stopping the worker and closing the link

    // ---- firmware update ----
    // What one update step waits for its answer. USB: input reports are
    // awaited updateReportWait at a time, for at most `usb` in all. TCP: the
    // receive time-out set before the step's receive (HEXEnd: how long its
    // answer is waited for; silence counts as done).
    struct UpdateWait {
        ms usb;
        ms net;
    };
    UpdateWait updateApplyWait{ms{3000}, ms{10000}};
    UpdateWait updateStartWait{ms{8000}, ms{8000}};
    UpdateWait updateDataWait{ms{2000}, ms{2000}};
    UpdateWait updateEndWait{ms{2000}, ms{2000}};
    UpdateWait updateEraseWait{ms{40000}, ms{50000}};   // the device erases its flash
    UpdateWait updateDspDataWait{ms{10000}, ms{10000}};
    UpdateWait updateDspEndWait{ms{20000}, ms{8000}};
    ms updateReportWait{1000};         // one USB input report
    ms usbBootEntryTime{1000};         // bootloader-entry reports go out this long over USB...
    ms netBootEntryTime{4000};         // ...and over TCP
    ms bootEntryReportPause{5};        // between two bootloader-entry reports
    ms updateRestartPause{5000};       // the device restarts into its loader after HEXApply (USB)
    ms updateIdlePause{50};            // an update pass that has nothing to send
    ms netUpdateUnreachablePause{100}; // an update pass while the device is not reachable
    ms netUpdateSendFailPause{1000};   // after a failed send of an update step
    ms updateWaitPeriod{500};          // between two attempts to reach a device that did not open at once

    // ---- serial port ----
    ms serialReplyWait{500};         // the answer to a packet...
    ms serialLastReplyWait{2000};    // ...to the last packet of a bulk sequence...
    ms serialUpdateReplyWait{5000};  // ...and to any packet during a firmware update
    ms serialApplyPause{4000};       // after a HEXApply packet went out (the device restarts)
    ms serialWritePause{10};         // after any other packet went out
    ms serialReadPause{5};           // after the bytes of one arrival were read
    ms serialRetryReadPause{10};     // a time-out that looks once more first waits this long
    ms serialPortTimeout{1000};      // one blocking port call

    // ---- client socket ----
    ms clientReceiveLimit{1000};     // a timed blocking receive is given up after this long
    ms clientFeedPause{10};          // before received bytes go to the engine

    // Long waits are cut into slices this long, so that a stop is seen soon.
    ms stopSlice{20};
};
