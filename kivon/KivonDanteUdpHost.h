#pragma once

#include "ethernet/BlockingUdp.h"
#include "kivon/KivonCommandsBody.h"
#include "kivon/KivonDanteLinkTiming.h"
#include "kivon/KivonDanteUdpPacket.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include "common/utils/DbgAssert.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Runs one Dante UDP transaction at a time with a device, over its own UDP socket (an ephemeral
// local port) and on its own worker thread: the command body goes out as one page, the
// response page comes back on the same socket, three attempts in all. The borrower starts it
// with SendCommand, which returns at once; the worker calls the response callback when the
// transaction has finished, and the callback takes the outcome with GetResponse.
//
// The state is written last by the side that hands over (after the buffers) and read first, so
// who sees BUSY_STATE or RESPONSE_READY_STATE also sees what was stored before it.
class KivonDanteUdpHost
{
public:
    typedef KivonDanteResult::RESULT RESULT;
    static constexpr RESULT NO_RESULT = KivonDanteResult::NO_RESULT;
    static constexpr RESULT RESPONSE_RESULT = KivonDanteResult::RESPONSE_RESULT;
    static constexpr RESULT ERROR_RESULT = KivonDanteResult::ERROR_RESULT;
    static constexpr RESULT TIMEOUT_RESULT = KivonDanteResult::TIMEOUT_RESULT;

    enum STATE : uint32_t
    {
        CLOSED_STATE = 0,
        IDLE_STATE = 1,
        BUSY_STATE = 2,
        RESPONSE_READY_STATE = 3
    };

    typedef boost::function<void()> CALLBACK;
    typedef std::vector<KIVON_DANTE_UDP_PACKET> PAGES;

    explicit KivonDanteUdpHost(const KIVON_DANTE_UDP_HOST_TIMING& timing = KIVON_DANTE_UDP_HOST_TIMING());
    ~KivonDanteUdpHost();
    KivonDanteUdpHost(const KivonDanteUdpHost&) = delete;
    KivonDanteUdpHost& operator=(const KivonDanteUdpHost&) = delete;

    bool Open();
    bool Open(unsigned short port);
    void Close();

    // False when nothing started (a failed precondition, reported): the borrower ends its
    // exchange itself.
    bool SendCommand(const NetworkInterface::PEER* peer, const KIVON_COMMANDS_BODY* command,
                     unsigned long command_length, long timeout, CALLBACK response_callback);
    RESULT GetResponse(NetworkInterface::PEER* peer, KIVON_RESPONSES_BODY* response, unsigned long* response_length);
    // A host handed back without its outcome taken (a callback that failed) becomes idle again.
    void Reclaim();

    static uint16_t GetTransactionId();
    // The checks of a borrower that binds a host (reported from the borrower's file and line):
    // a host given, none bound yet, the borrower idle. True when all hold.
    static bool CheckBinding(const char* file, int line, bool host_given, bool host_bound, bool idle);
    STATE GetState() const { return _State.load(); }
    unsigned short LocalPort();

    // The steps of one transaction, run by the worker.
    bool SplitCommand(uint16_t transaction_id, const void* command_body, unsigned long command_body_length,
                      PAGES* pages);
    void SendCommandPackets(const NetworkInterface::PEER& peer, const PAGES& pages, long ack_timeout, RESULT* result);
    void WaitResponsePackets(uint16_t transaction_id, const NetworkInterface::PEER& peer, PAGES* pages, long timeout,
                             RESULT* result);
    bool JoinResponse(uint16_t transaction_id, const PAGES& pages, KIVON_RESPONSES_BODY* response_body,
                      unsigned long* response_body_length);
    RESULT Transaction(const NetworkInterface::PEER& peer, uint16_t transaction_id, const void* command_body,
                       unsigned long command_body_length, long timeout, KIVON_RESPONSES_BODY* response_body,
                       unsigned long* response_body_length, unsigned attempts);

private:
    void WorkerThread();
    void StartTransation();
    void WaitStart();
    bool Send(const NetworkInterface::PEER& peer, const KIVON_DANTE_UDP_PACKET& page);

    const KIVON_DANTE_UDP_HOST_TIMING _Timing;
    std::atomic<bool> _Init{false};
    bool _Start = false;
    std::atomic<STATE> _State{CLOSED_STATE};
    unsigned short _Port = 0;
    NetworkInterface::PEER _Peer{};
    uint16_t _Transaction_Id = 0;
    BlockingUdp _Transport;
    CALLBACK _Response_Callback;
    boost::shared_ptr<boost::thread> _Thread;
    boost::mutex _Mutex;
    boost::condition_variable _Condition;
    KIVON_COMMANDS_BODY _Command{};
    unsigned long _Command_Length = 0;
    long _Timeout = 0;
    KIVON_RESPONSES_BODY _Response{};
    unsigned long _Response_Length = 0;
    RESULT _Result = NO_RESULT;
};

// Ends a borrower's exchange on the host's worker: the state is published, then the thread that
// waits for it is woken. Once the state is visible the borrower may be released by its owner, so
// the wake-up is taken before and nothing of the borrower is touched after.
template <class STATE>
void KivonDanteEndExchange(std::atomic<STATE>& state, STATE value, const boost::function<void()>& wake_up,
                           const char* file, int line)
{
    const boost::function<void()> wake = wake_up;
    state = value;
    if (wake)
        wake();
    else
        CASSERT_REPORT(file, line, "wake_up != NULL");
}
