#pragma once
// Claims on USB device paths, so that several running copies of the
// program never open the same device: one lock file per device path in a
// folder of the user's runtime directory. A copy that ends without
// releasing its claim leaves nothing stale behind: a lock whose process is
// gone counts as free.
//
// The UI thread uses it; the link worker claims a device it reopens.
#include <QLockFile>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <string>

class UsbClaims {
public:
    // `folder` empty: the program's folder in the runtime directory.
    explicit UsbClaims(QString folder = {});
    ~UsbClaims();
    UsbClaims(const UsbClaims&) = delete;
    UsbClaims& operator=(const UsbClaims&) = delete;

    // Creates the claims folder when it is missing.
    void EnsureUsbKey();
    // True when no copy of the program (this one included) claims the path.
    // A folder that cannot be used counts as holding no claims.
    bool IsUsbPathFree(const std::string& path);
    // Claims the path for this copy (again: nothing changes). Always true:
    // a claim that cannot be written is ignored.
    bool ClaimUsbPath(const std::string& path);
    // Gives up this copy's claim on the path. Always true.
    bool ReleaseUsbPath(const std::string& path);
    // Removes every claim, other copies' too (used when no device is
    // attached at all, so every claim is stale).
    void ClearUsbClaims();

    bool HoldsClaim(const std::string& path) const;
    const QString& Folder() const { return m_folder; }

private:
    QString LockPath(const std::string& path) const;

    const QString m_folder;
    mutable std::mutex m_lock;
    std::map<std::string, std::unique_ptr<QLockFile>> m_held;
};
