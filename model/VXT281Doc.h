#pragma once
// The program's one document: it owns the root parameter record for the
// whole run (a second root record would take over g_outputRecords). The
// preset-file formats it reads and writes are its Serialize functions.
//
// Each Serialize function stores or loads according to the archive's mode.
// Storing packs the records and copies what the file needs under g_csData
// into the archive's buffer; the caller writes that buffer to disk without
// any lock. Loading checks the tag and that the whole body is there before
// anything changes; on a refused file the image, the system bytes and the
// records stay as they were (only the older-tag flag of the single and ALL
// readers is cleared). The single and ALL loads change the live image and
// records under g_csData; the caller holds the link lock around them so the
// worker neither scans nor stores replies in between.
#include <string>

#include "model/ByteArchive.h"
#include "model/KTV_Data.h"
#include "model/PresetFileFormat.h"

class CVXT281Doc {
public:
    CVXT281Doc() = default;
    CVXT281Doc(const CVXT281Doc&) = delete;
    CVXT281Doc& operator=(const CVXT281Doc&) = delete;

    // A new document has no title.
    bool OnNewDocument()
    {
        m_title.clear();
        return true;
    }
    const std::string& GetTitle() const { return m_title; }

    // The live preset, scrambled while the data lock is on.
    bool SerializePresetFile(CByteArchive& ar);
    // The six stored presets, the live preset (its output blocks scrambled
    // while locked) and the system values.
    bool SerializeAllFile(CByteArchive& ar);
    // Speaker roles and the crossovers of the eight outputs.
    bool SerializeMapFile(CByteArchive& ar);
    // One row of the extension table; a row number above 3 is refused both
    // ways.
    bool SerializeModeFile(CByteArchive& ar);
    // The one of the four that handles `kind`.
    bool SerializeFile(PresetFileKind kind, CByteArchive& ar);

    CKTV_Data m_data;

private:
    void StorePresetFile(CByteArchive& ar);
    bool LoadPresetFile(CByteArchive& ar);
    void StoreAllFile(CByteArchive& ar);
    bool LoadAllFile(CByteArchive& ar);

    std::string m_title;
};
