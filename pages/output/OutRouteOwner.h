#pragma once
// What a fader strip asks of the page that owns it: the root record its
// output lives in, the view's operations, and the two level follow-ups the
// page makes after a strip changed a level.
class CKTV_Data;
class CViewOperations;

class COutRouteOwner {
public:
    virtual ~COutRouteOwner() = default;

    virtual CKTV_Data* GetRootData() const = 0;
    virtual CViewOperations* GetViewOperations() const = 0;
    // The low-gain panel takes output 4's level again (argument 1).
    virtual void SyncLowGainPanel(int mode) = 0;
    // The strips of the other outputs of `output`'s link group reload their level.
    virtual void LinkStripLevel(int output) = 0;
    // The strip of `output` switched its polarity: the page's own polarity
    // button and marks show it when that output is the current one.
    virtual void StripPolarityChanged(int output) = 0;
};
