#pragma once
// Settings that start-up applies before any link or file is opened.

// Reads the data lock's byte mask ("DataLock/Mask", the built-in mask when
// absent or not a byte) and puts it in force. Returns the mask in force.
int ApplyLockMaskSetting();
