#pragma once

#include "kivon/CommandInterface.h"
#include "kivon/KivonControlCommands.h"
#include "kivon/KivonDeviceCommunication.h"
#include "kivon/ResponseInterface.h"
#include "utility/Queue.h"

#include <boost/function.hpp>

#include <atomic>

// The queues of one link connection (a TCP host of the Ethernet link, the USB link, one serial
// link) and the worker step that turns command records into response records.
//
// Commands are pushed from several threads (event loop, OSC worker) and flushed from callers'
// threads while the worker pops, so both queues use their internal locks. A sender always gets
// an answer: the commands dropped after ten time-outs in a row are answered with TIMEOUT, and a
// record the link cannot run is answered with DEVICE_ERROR.
class ControlLinkConnection
{
public:
    typedef KivonDeviceCommunication::RESULT RESULT;

    static constexpr unsigned long COMMAND_QUEUE_MIN_SIZE = 1116;
    static constexpr unsigned long COMMAND_QUEUE_MAX_SIZE = 2232;
    static constexpr unsigned long RESPONSE_QUEUE_MIN_SIZE = 1100;
    static constexpr unsigned long RESPONSE_QUEUE_MAX_SIZE = 2200;
    static constexpr unsigned int QUEUE_OPTIONS = FifoBase::OPTION_MULTI_THREADING;
    static constexpr unsigned long COMMAND_HEADER_SIZE = sizeof(CommandInterface::COMMAND_HEADER);
    static constexpr unsigned long RESPONSE_HEADER_SIZE = sizeof(ResponseInterface::RESPONSE_HEADER);
    static constexpr unsigned long PAYLOAD_SIZE = sizeof(ResponseInterface::RESPONSE_PAYLOAD);
    static constexpr unsigned long TIME_OUTS_BEFORE_FLUSH = 10;

    // The link's relay of a device command to its device: the reply payload (its id first) and
    // its length in bytes.
    typedef boost::function<RESULT(const CommandInterface::COMMAND& command, unsigned long command_payload_length,
                                   ResponseInterface::RESPONSE_PAYLOAD* reply, unsigned long* reply_length)>
        RELAY;

    // One row of a link's control command table, indexed by the command id.
    template <class LINK>
    struct COMMAND_HANDLER
    {
        typedef RESULT (LINK::*FUNCTION)(const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                                         unsigned long* response_length);
        FUNCTION command;           // empty in the rows a link does not serve
        unsigned long command_size; // payload bytes, id included
        unsigned long response_size;
    };

    // The table as the worker step sees it.
    class ControlTable
    {
    public:
        virtual unsigned long Size() const = 0;
        virtual bool HasCommand(unsigned long cmd_id) const = 0;
        virtual unsigned long CommandSize(unsigned long cmd_id) const = 0;
        virtual unsigned long ResponseSize(unsigned long cmd_id) const = 0;
        virtual RESULT Run(unsigned long cmd_id, const KIVON_CONTROL_COMMANDS* command,
                           KIVON_CONTROL_COMMANDS* response, unsigned long* response_length) const = 0;

    protected:
        ~ControlTable() = default;
    };

    template <class LINK>
    class MemberTable : public ControlTable
    {
    public:
        MemberTable(LINK* link, const COMMAND_HANDLER<LINK>* rows, unsigned long size)
            : _Link(link), _Rows(rows), _Size(size)
        {
        }
        unsigned long Size() const override { return _Size; }
        bool HasCommand(unsigned long id) const override { return _Rows[id].command != nullptr; }
        unsigned long CommandSize(unsigned long id) const override { return _Rows[id].command_size; }
        unsigned long ResponseSize(unsigned long id) const override { return _Rows[id].response_size; }
        RESULT Run(unsigned long id, const KIVON_CONTROL_COMMANDS* command, KIVON_CONTROL_COMMANDS* response,
                   unsigned long* response_length) const override
        {
            return (_Link->*(_Rows[id].command))(command, response, response_length);
        }

    private:
        LINK* _Link;
        const COMMAND_HANDLER<LINK>* _Rows;
        unsigned long _Size;
    };

    // response_wake_up runs after every pushed response (the command-response task's wake-up).
    explicit ControlLinkConnection(boost::function<void()> response_wake_up);
    ControlLinkConnection(const ControlLinkConnection&) = delete;
    ControlLinkConnection& operator=(const ControlLinkConnection&) = delete;

    // Copies one record (44-byte header and the used payload); false when it does not fit.
    bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length);
    // One response without waiting.
    bool PopResponse(ResponseInterface::RESPONSE* response, unsigned long* length);
    // Empties the command queue, then the response queue; the worker starts no pop meanwhile.
    void FlushCommands();
    bool CommandsPending();
    unsigned long ConsecutiveTimeOuts() const { return _Consecutive_Time_Outs.load(); }

    // Ethernet TCP host and USB link: one record, waiting up to timeout_ms for it. Counts
    // time-outs in a row and drops the queued commands at the tenth.
    void PollQueue(long timeout_ms, const ControlTable& table, const RELAY& relay);
    // Serial link: every waiting record (only the first pop waits); no time-out count.
    void PollQueueAll(long timeout_ms, const ControlTable& table, const RELAY& relay);

private:
    RESULT Execute(const CommandInterface::COMMAND& command, unsigned long length, const ControlTable& table,
                   const RELAY& relay, bool serial, ResponseInterface::RESPONSE* response,
                   unsigned long* response_payload_length);
    void PushResponse(const ResponseInterface::RESPONSE& response, unsigned long payload_length);
    void AnswerQueuedWithTimeOut();

    Queue _Command_Queue;
    Queue _Response_Queue;
    std::atomic<bool> _Flush{false};
    std::atomic<unsigned long> _Consecutive_Time_Outs{0};
};
