/*
 * Adapts CNet_Socket to the LinkTransport interface. Send writes the packet's bytes from its start
 * in one socket Send. Receive maps the socket's four outcomes onto the transport's and hands back
 * a view of g_netRxBuf. MarkDown clears g_bNetUp.
 */
#include "link/NetLinkTransport.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "link/SendData.h"

LinkTransport::Sent NetLinkTransport::Send(CSendData& packet)
{
    packet.ResetSendPos();
    return m_net.Send(packet.GetData()) ? Sent::Done : Sent::Failed;
}

LinkTransport::Received NetLinkTransport::Receive(HeldLock& held, std::chrono::milliseconds /*wait*/,
                                                  const LinkStop* stop, std::span<std::uint8_t>& bytes)
{
    int length = -1;
    // The receive runs inside WithoutLinkLock on the held lock. Any status not listed leaves the
    // switch and counts as Stopped.
    switch (WithoutLinkLock(held, [&] { return m_net.Receive(length, stop); })) {
    case NetRecvStatus::Data:
        // The span points into the shared g_netRxBuf, so the next receive overwrites it.
        bytes = std::span<std::uint8_t>(g_netRxBuf).first(static_cast<std::size_t>(length));
        return Received::Bytes;
    case NetRecvStatus::TimedOut:
        return Received::TimedOut;
    case NetRecvStatus::PeerLost:
        return Received::Lost;
    case NetRecvStatus::Stopped:
        break;
    }
    return Received::Stopped;
}

void NetLinkTransport::MarkDown()
{
    g_bNetUp = 0;
}
