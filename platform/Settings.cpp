/*
 * Each call opens a fresh QSettings store for the program's organisation and application, enters
 * the group derived from the key path, and reads or writes one value there. Nothing is cached
 * between calls, so every read sees whatever earlier writes flushed. Writes sync at once and
 * report the store's status.
 */
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QSettings>

#include <memory>

namespace settings {
namespace {

std::unique_ptr<QSettings> OpenStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
}

// Opens the store positioned in the group of `keyPath`.
std::unique_ptr<QSettings> OpenGroup(QStringView keyPath)
{
    auto store = OpenStore();
    store->beginGroup(GroupOf(keyPath));
    return store;
}

bool Flush(QSettings& store)
{
    // Syncing here pushes the pending write now, so the status reflects whether this very write
    // reached storage.
    store.sync();
    return store.status() == QSettings::NoError;
}

}  // namespace

void SetApplicationNames()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplication));
}

QString GroupOf(QStringView keyPath)
{
    // For example "Software\HX-T9_1.exe\PC_File" becomes "HX-T9_1.exe/PC_File", while "Net" stays
    // "Net"; the prefix match ignores case.
    constexpr QStringView software = u"Software\\";
    QStringView rest = keyPath;
    if (rest.startsWith(software, Qt::CaseInsensitive))
        rest = rest.mid(software.size());
    QString group = rest.toString();
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

QString StorageLocation()
{
    return OpenStore()->fileName();
}

QString ReadString(QStringView keyPath, const QString& name, const QString& fallback)
{
    const QVariant value = OpenGroup(keyPath)->value(name);
    return value.isValid() ? value.toString() : fallback;
}

int ReadInt(QStringView keyPath, const QString& name, int fallback)
{
    const QVariant value = OpenGroup(keyPath)->value(name);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    // Values are read as text and parsed as decimal after trimming: " 42 " gives 42, while "4x" or
    // an empty string gives the fallback.
    const int number = value.toString().trimmed().toInt(&ok, 10);
    return ok ? number : fallback;
}

bool Contains(QStringView keyPath, const QString& name)
{
    return OpenGroup(keyPath)->contains(name);
}

bool KeyExists(QStringView keyPath)
{
    const auto store = OpenGroup(keyPath);
    // A group holding neither values nor subgroups counts as absent.
    return !store->childKeys().isEmpty() || !store->childGroups().isEmpty();
}

bool WriteString(QStringView keyPath, const QString& name, const QString& value)
{
    auto store = OpenGroup(keyPath);
    store->setValue(name, value);
    return Flush(*store);
}

bool WriteInt(QStringView keyPath, const QString& name, int value)
{
    // Stored as decimal text, as the program always kept its numbers.
    return WriteString(keyPath, name, QString::number(value));
}

bool Remove(QStringView keyPath, const QString& name)
{
    auto store = OpenGroup(keyPath);
    store->remove(name);
    return Flush(*store);
}

}  // namespace settings
