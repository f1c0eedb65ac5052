#pragma once
// The program's per-user settings. Each of the program's registry keys
// becomes one group of a QSettings store (the registry on Windows, an INI
// file on Linux); values keep the names they have always had.
#include <QString>
#include <QStringView>

namespace settings {

// Where the store lives: organisation and application of QSettings.
inline constexpr char kOrganisation[] = "VELTRO";
inline constexpr char kApplication[] = "vxt281";

// Key paths as the program has always named them.
inline constexpr char16_t kKeyPcFile[] = u"Software\\HX-T9_1.exe\\PC_File";    // remembered folders
inline constexpr char16_t kKeyDspMcu[] = u"Software\\HX-T9_1.exe\\DspMcu";     // firmware file and folder
inline constexpr char16_t kKeyLineSet[] = u"Software\\HX-T9_1.exe\\Line_Set";  // graph option
inline constexpr char16_t kKeyNet[] = u"Net";                                  // device address and port
inline constexpr char16_t kKeyDataLock[] = u"DataLock";                        // the data lock's byte mask

// Names the store for the whole application (QCoreApplication's organisation
// and application name). Called once at start-up.
void SetApplicationNames();

// The QSettings group for a key path: "Software\" dropped, backslashes become '/'.
QString GroupOf(QStringView keyPath);

// File (or registry path) that holds the settings.
QString StorageLocation();

// A missing value, or one that is not a whole number, reads as `fallback`.
QString ReadString(QStringView keyPath, const QString& name, const QString& fallback = {});
int ReadInt(QStringView keyPath, const QString& name, int fallback);
bool Contains(QStringView keyPath, const QString& name);
// True when the key holds any value or subkey (an empty key does not persist).
bool KeyExists(QStringView keyPath);

// Writes reach the store before they return; false when it could not be written.
bool WriteString(QStringView keyPath, const QString& name, const QString& value);
bool WriteInt(QStringView keyPath, const QString& name, int value);
bool Remove(QStringView keyPath, const QString& name);

}  // namespace settings
