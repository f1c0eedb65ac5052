#pragma once
// The program's one document: it owns the root parameter record for the
// whole run (a second root record would take over g_outputRecords). The
// preset-file formats it reads and writes are its Serialize functions.
#include "model/KTV_Data.h"

class CVXT281Doc {
public:
    CVXT281Doc() = default;
    CVXT281Doc(const CVXT281Doc&) = delete;
    CVXT281Doc& operator=(const CVXT281Doc&) = delete;

    CKTV_Data m_data;
};
