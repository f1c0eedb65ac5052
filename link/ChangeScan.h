#pragma once
// The change scan as the link worker runs it: whenever the send queue is
// empty, the root record's first pending change becomes exactly one frame
// (or the idle status poll when nothing is pending). The record decides
// what is next (CKTV_Data::TakeNextChange); this turns it into the frame.
//
// Threads: runs on the link worker, inside a transaction that holds the
// link lock. The data lock is held from taking the mark until the frame has
// copied its bytes from the image, so the frame carries exactly what was
// packed, and an edit landing afterwards marks again for the next scan.
// The rename notice to the view is posted after the data lock is released.
#include <memory>

#include "link/SendData.h"
#include "model/KTV_Data.h"

class CKTVCommand;
class QObject;

// The frame of one scan step: a slot, whole-block or item write, the status
// poll, or null when the pending change has nothing to write. When the live
// set was renamed "Custom", WM_PRESET_NAME_CHANGED (0, 0) is posted to
// `nameNoticeTarget` (the view; may be null).
std::unique_ptr<CSendData> SendNextChange(CKTV_Data& data, QObject* nameNoticeTarget);

// The same, appended to the engine's send queue. True when a frame was queued.
bool SendNextChange(CKTV_Data& data, CKTVCommand& engine, QObject* nameNoticeTarget);

// The frame of a scan result, without taking anything (for the scan and its tests).
std::unique_ptr<CSendData> BuildChangeFrame(const ChangeWrite& write);
