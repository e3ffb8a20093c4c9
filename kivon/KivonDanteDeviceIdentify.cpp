#include "kivon/KivonDanteDeviceIdentify.h"

#include "kivon/KivonCommandsBody.h"
#include "kivon/KivonDanteUdpHost.h"

#include "common/utils/DbgAssert.h"

#include <boost/bind/bind.hpp>

#include <cstring>

KivonDanteDeviceIdentify::KivonDanteDeviceIdentify(const NetworkInterface::PEER& peer, WAKE_UP wake_up, long timeout_ms)
    : _Peer(peer), _Wake_Up(std::move(wake_up)), _Timeout_Ms(timeout_ms)
{
}

bool KivonDanteDeviceIdentify::Idle() const
{
    return !_Host && _State.load() == IDLE_STATE;
}

void KivonDanteDeviceIdentify::BindHost(boost::shared_ptr<KivonDanteUdpHost> host)
{
    if (!KivonDanteUdpHost::CheckBinding(__FILE__, __LINE__, host != nullptr, _Host != nullptr,
                                         _State.load() == IDLE_STATE))
        return;
    _Host = std::move(host);
    _State = BUSY_STATE;
    SendGetIdentity();
}

bool KivonDanteDeviceIdentify::Done() const
{
    return _Host && _State.load() != BUSY_STATE;
}

boost::shared_ptr<KivonDanteUdpHost> KivonDanteDeviceIdentify::UnbindHost()
{
    if (!_Host)
        CASSERT_REPORT(__FILE__, __LINE__, "_Host != NULL");
    const STATE state = _State.load();
    if (state != IDLE_STATE && state != ERROR_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "(_State == IDLE_STATE) || (_State == ERROR_STATE)");
    boost::shared_ptr<KivonDanteUdpHost> host;
    host.swap(_Host);
    return host;
}

void KivonDanteDeviceIdentify::SendGetIdentity()
{
    if (_State.load() != BUSY_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "_State == BUSY_STATE");
    KIVON_COMMANDS_BODY body{};
    body.cmd_id = KIVON_DANTE_GET_IDENTITY_CMD_ID;
    KivonDanteUdpHost* host = _Host.get();
    if (!host->SendCommand(&_Peer, &body, sizeof(body.cmd_id), _Timeout_Ms,
                           boost::bind(&KivonDanteDeviceIdentify::ReceiveGetIdentity, this, host)))
    {
        _Identity.fill(0);
        Finish(ERROR_STATE);
    }
}

void KivonDanteDeviceIdentify::ReceiveGetIdentity(KivonDanteUdpHost* host)
{
    if (_State.load() != BUSY_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "_State == BUSY_STATE");
    KIVON_RESPONSES_BODY response{};
    unsigned long length = 0;
    NetworkInterface::PEER peer;
    const uint32_t result = host->GetResponse(&peer, &response, &length);
    if (result == KivonDanteResult::RESPONSE_RESULT && length == KIVON_DANTE_IDENTITY_RESPONSE_SIZE &&
        response.rsp_id == KIVON_DANTE_GET_IDENTITY_CMD_ID)
    {
        std::memcpy(_Identity.data(), response.data, IDENTITY_SIZE);
        Finish(IDLE_STATE);
        return;
    }
    _Identity.fill(0);
    Finish(ERROR_STATE);
}

void KivonDanteDeviceIdentify::Finish(STATE state)
{
    KivonDanteEndExchange(_State, state, _Wake_Up, __FILE__, __LINE__);
}
