#pragma once

#include "ethernet/NetworkInterface.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <atomic>
#include <cstdint>

class KivonDanteUdpHost;

// Asks one device found on the Dante network for its 45-byte identity, in one transaction on a
// host lent by the control's pool. The identity is stored before the state, so who sees the
// object done and idle also sees the whole identity.
class KivonDanteDeviceIdentify
{
public:
    enum STATE : uint32_t
    {
        IDLE_STATE = 0, // not started, or finished with an identity
        BUSY_STATE = 1,
        ERROR_STATE = 2 // finished without identity
    };

    static constexpr unsigned long IDENTITY_SIZE = 45;
    typedef std::array<uint8_t, IDENTITY_SIZE> IDENTITY;
    typedef boost::function<void()> WAKE_UP;

    KivonDanteDeviceIdentify(const NetworkInterface::PEER& peer, WAKE_UP wake_up, long timeout_ms = 200);
    KivonDanteDeviceIdentify(const KivonDanteDeviceIdentify&) = delete;
    KivonDanteDeviceIdentify& operator=(const KivonDanteDeviceIdentify&) = delete;

    bool Idle() const;
    void BindHost(boost::shared_ptr<KivonDanteUdpHost> host);
    bool Done() const;
    bool Error() const { return _State.load() == ERROR_STATE; }
    boost::shared_ptr<KivonDanteUdpHost> UnbindHost();
    NetworkInterface::PEER GetPeer() const { return _Peer; }
    IDENTITY GetIdentity() const { return _Identity; }

private:
    void SendGetIdentity();
    void ReceiveGetIdentity(KivonDanteUdpHost* host);
    void Finish(STATE state);

    std::atomic<STATE> _State{IDLE_STATE};
    const NetworkInterface::PEER _Peer;
    const WAKE_UP _Wake_Up;
    const long _Timeout_Ms;
    boost::shared_ptr<KivonDanteUdpHost> _Host;
    IDENTITY _Identity{};
};
