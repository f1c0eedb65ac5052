#include "platform/ReachabilityProbe.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {

// The ping program gets one echo request with a one-second reply wait; our
// own time-out covers the rest (start-up, name lookup, a hung child).
const char* const kPingProgram = "ping";
// What is kept of the ping output (the text is only searched).
constexpr qint64 kPingOutputMax = 1023;
// How often a running ping looks at its cancel request.
constexpr int kPingPollMs = 50;

} // namespace

std::vector<AdapterAddress> SystemReachabilityProbe::Adapters()
{
    std::vector<AdapterAddress> out;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        // An adapter that is down is no way to the device, whatever address it keeps.
        if (!iface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        const auto entries = iface.addressEntries();
        const auto first = std::find_if(entries.begin(), entries.end(), [](const QNetworkAddressEntry& e) {
            return e.ip().protocol() == QAbstractSocket::IPv4Protocol;
        });
        if (first == entries.end())
            continue;
        out.push_back({first->ip().toString().toStdString(), first->netmask().toString().toStdString()});
    }
    return out;
}

std::string CanonicalPingAddress(std::string_view address)
{
    QHostAddress host;
    // QHostAddress takes only numeric addresses: no names, options or spaces.
    if (address.empty() || !host.setAddress(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size()))))
        return {};
    if (host.protocol() != QAbstractSocket::IPv4Protocol && host.protocol() != QAbstractSocket::IPv6Protocol)
        return {};
    return host.toString().toStdString();
}

bool PingOutputShowsTtl(std::string_view output)
{
    static constexpr std::string_view kTtl = "ttl=";
    if (output.size() < kTtl.size())
        return false;
    for (std::size_t i = 0; i + kTtl.size() <= output.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < kTtl.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(output[i + k])) == kTtl[k];
        if (same)
            return true;
    }
    return false;
}

bool SystemReachabilityProbe::Ping(const std::string& address, std::chrono::milliseconds timeout,
                                   const Cancelled& cancelled)
{
    const std::string target = CanonicalPingAddress(address);
    if (target.empty())
        return false;

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // An argument list, never a shell: the address cannot become a command.
    process.start(QString::fromLatin1(kPingProgram),
                  QStringList{QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1"),
                              QString::fromStdString(target)});
    QElapsedTimer clock;
    clock.start();
    const auto stop = [&process] {
        process.kill();
        process.waitForFinished(1000);
        return false;
    };
    if (!process.waitForStarted(static_cast<int>(timeout.count())))
        return stop();
    while (!process.waitForFinished(kPingPollMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (clock.elapsed() >= timeout.count() || (cancelled && cancelled()))
            return stop();
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return false;
    const QByteArray output = process.read(kPingOutputMax);
    return PingOutputShowsTtl(std::string_view(output.constData(), static_cast<std::size_t>(output.size())));
}
