#pragma once
// The records, the images and the system bytes are edited on the UI thread
// while the link worker scans, packs and stores them. Every writer and every
// reader of those values on either thread holds this lock for the short time
// it touches them. It is never held across a device wait or a dialog; when
// both are needed the link lock is taken first, then this one.
#include <mutex>

using DataLock = std::recursive_mutex;
extern DataLock g_csData;

using DataLockGuard = std::lock_guard<DataLock>;
