#pragma once
// The TCP wire of the link transactions: a frame goes out whole in one send
// and the reply comes back in receives of up to 400 bytes (g_netRxBuf),
// each waiting the socket's own receive time-out. After silence or a lost
// connection it connects again while the PC still has an adapter on the
// device's subnet.
#include "link/LinkTransport.h"
#include "link/Net_Socket.h"

class NetLinkTransport : public LinkTransport {
public:
    explicit NetLinkTransport(CNet_Socket& net) : m_net(net) {}

    Wire Take() override { return Wire::Ready; }
    Sent Send(CSendData& packet) override;
    // `wait` is not used: the socket waits its receive time-out, set when it connected.
    Received Receive(HeldLock& held, std::chrono::milliseconds wait, const LinkStop* stop,
                     std::span<std::uint8_t>& bytes) override;
    bool CanReconnect() override { return m_net.IsDeviceAdapterUp(); }
    void Close() override { m_net.Close(); }
    bool Connect(const LinkStop* stop) override { return m_net.Connect(stop); }
    void MarkDown() override;

private:
    CNet_Socket& m_net;
};
