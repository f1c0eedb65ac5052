#include "link/UsbClaims.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Below the runtime directory; named after the registry key the claims
// have always lived in.
const char* const kClaimsFolderName = "vxt281-usb-claims";
const char* const kLockSuffix = ".lock";

QString DefaultFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QString::fromLatin1(kClaimsFolderName));
}

} // namespace

UsbClaims::UsbClaims(QString folder) : m_folder(folder.isEmpty() ? DefaultFolder() : std::move(folder)) {}

UsbClaims::~UsbClaims() = default; // held locks are released (their files removed)

void UsbClaims::EnsureUsbKey()
{
    QDir().mkpath(m_folder);
}

QString UsbClaims::LockPath(const std::string& path) const
{
    // Device paths hold separators and other characters a file name cannot:
    // the file is named by a hash of the path.
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(path), QCryptographicHash::Sha1).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash) + QString::fromLatin1(kLockSuffix));
}

bool UsbClaims::HoldsClaim(const std::string& path) const
{
    std::lock_guard guard(m_lock);
    return m_held.count(path) != 0;
}

bool UsbClaims::IsUsbPathFree(const std::string& path)
{
    std::lock_guard guard(m_lock);
    if (m_held.count(path) != 0)
        return false;
    EnsureUsbKey();
    QLockFile probe(LockPath(path));
    probe.setStaleLockTime(0); // only a dead owner makes a claim stale
    if (probe.tryLock(0)) {
        probe.unlock();
        return true;
    }
    // Only a lock held by a live copy is a claim; any other failure means
    // the folder cannot be used, which counts as no claims.
    return probe.error() != QLockFile::LockFailedError;
}

bool UsbClaims::ClaimUsbPath(const std::string& path)
{
    std::lock_guard guard(m_lock);
    if (m_held.count(path) != 0)
        return true;
    EnsureUsbKey();
    auto lock = std::make_unique<QLockFile>(LockPath(path));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        m_held.emplace(path, std::move(lock));
    return true;
}

bool UsbClaims::ReleaseUsbPath(const std::string& path)
{
    std::lock_guard guard(m_lock);
    m_held.erase(path);
    return true;
}

void UsbClaims::ClearUsbClaims()
{
    std::lock_guard guard(m_lock);
    m_held.clear();
    QDir dir(m_folder);
    const QStringList files = dir.entryList({QStringLiteral("*") + QString::fromLatin1(kLockSuffix)}, QDir::Files);
    for (const QString& file : files)
        QFile::remove(dir.filePath(file));
    EnsureUsbKey();
}
