#include "kivon/KivonDanteUdpHost.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
typedef std::chrono::steady_clock CLOCK;

constexpr unsigned long READ_BUFFER = 512; // room past the largest page, to see what is too long

bool TraceOn()
{
    return QsLogging::Logger::instance().loggingLevel() <= QsLogging::LevelTrace;
}

void Trace(const char* format, uint16_t id, const NetworkInterface::PEER& peer)
{
    if (!TraceOn())
        return;
    char text[200];
    std::snprintf(text, sizeof(text), format, static_cast<unsigned>(id), static_cast<unsigned>(peer.address.octet[0]),
                  static_cast<unsigned>(peer.address.octet[1]), static_cast<unsigned>(peer.address.octet[2]),
                  static_cast<unsigned>(peer.address.octet[3]), static_cast<unsigned>(peer.port));
    QLOG_TRACE() << text;
}

long RemainingMs(CLOCK::time_point end)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(end - CLOCK::now()).count());
}

std::mutex g_transaction_id_mutex;
uint16_t g_transaction_id_counter = 0;
}

KivonDanteUdpHost::KivonDanteUdpHost(const KIVON_DANTE_UDP_HOST_TIMING& timing) : _Timing(timing) {}

KivonDanteUdpHost::~KivonDanteUdpHost()
{
    Close();
}

uint16_t KivonDanteUdpHost::GetTransactionId()
{
    std::lock_guard<std::mutex> lock(g_transaction_id_mutex);
    g_transaction_id_counter = static_cast<uint16_t>(g_transaction_id_counter % KIVON_DANTE_UDP_MAX_TRANSACTION_ID + 1);
    return g_transaction_id_counter;
}

bool KivonDanteUdpHost::CheckBinding(const char* file, int line, bool host_given, bool host_bound, bool idle)
{
    if (!host_given)
        CASSERT_REPORT(file, line, "host != NULL");
    if (host_bound)
        CASSERT_REPORT(file, line, "_Host.get() == NULL");
    if (!idle)
        CASSERT_REPORT(file, line, "_State == IDLE_STATE");
    return host_given && !host_bound && idle;
}

bool KivonDanteUdpHost::Open()
{
    return Open(0);
}

bool KivonDanteUdpHost::Open(unsigned short port)
{
    if (_Init)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "!_Init");
        return false;
    }
    _Port = port;
    const bool opened = port == 0 ? _Transport.Open(false) : _Transport.Open(port, false);
    if (!opened)
        return false;
    {
        boost::lock_guard<boost::mutex> lock(_Mutex);
        _Start = false;
    }
    _State = IDLE_STATE;
    try
    {
        _Thread.reset(new boost::thread(&KivonDanteUdpHost::WorkerThread, this));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        _Thread.reset();
    }
    if (!_Thread)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Thread != NULL");
        _Transport.Close();
        _State = CLOSED_STATE;
        return false;
    }
    _Init = true;
    return true;
}

void KivonDanteUdpHost::Close()
{
    if (_Thread)
    {
        _Thread->interrupt();
        if (_Thread->joinable())
            _Thread->join();
        _Thread.reset();
    }
    _Transport.Close();
    {
        boost::lock_guard<boost::mutex> lock(_Mutex);
        _Start = false;
    }
    _Init = false;
    _State = CLOSED_STATE;
}

unsigned short KivonDanteUdpHost::LocalPort()
{
    NetworkInterface::NETWORK_DEVICE_DESCRIPTOR descriptor;
    if (!_Transport.GetDeviceDescritor(&descriptor))
        return 0;
    return descriptor.local_port;
}

bool KivonDanteUdpHost::SendCommand(const NetworkInterface::PEER* peer, const KIVON_COMMANDS_BODY* command,
                                    unsigned long command_length, long timeout, CALLBACK response_callback)
{
    bool usable = true;
    if (_State.load() != IDLE_STATE)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_State == IDLE_STATE");
        usable = false;
    }
    if (peer == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "peer != NULL");
        usable = false;
    }
    if (command == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command != NULL");
        usable = false;
    }
    if (command_length == 0 || command_length > KIVON_DANTE_COMMAND_BODY_SIZE)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command_length <= KIVON_DANTE_COMMAND_BODY_SIZE");
        usable = false;
    }
    if (!response_callback)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "response_callback != NULL");
        usable = false;
    }
    if (!usable)
        return false;

    {
        boost::lock_guard<boost::mutex> lock(_Mutex);
        _Peer = *peer;
        std::memcpy(&_Command, command, sizeof(_Command));
        _Transaction_Id = GetTransactionId();
        _Command_Length = command_length;
        _Timeout = timeout;
        _Response_Callback = std::move(response_callback);
        _State = BUSY_STATE;
    }
    StartTransation();
    return true;
}

KivonDanteUdpHost::RESULT KivonDanteUdpHost::GetResponse(NetworkInterface::PEER* peer, KIVON_RESPONSES_BODY* response,
                                                         unsigned long* response_length)
{
    if (_State.load() != RESPONSE_READY_STATE)
        CASSERT_REPORT(__FILE__, __LINE__, "_State == RESPONSE_READY_STATE");
    if (peer != nullptr)
        *peer = _Peer;
    if (response != nullptr)
        std::memcpy(response, &_Response, sizeof(*response));
    if (response_length != nullptr)
        *response_length = _Response_Length;
    const RESULT result = _Result;
    _State = IDLE_STATE;
    return result;
}

void KivonDanteUdpHost::Reclaim()
{
    if (_State.load() == RESPONSE_READY_STATE)
    {
        QLOG_WARN() << "Transaction outcome never taken: host reclaimed";
        _State = IDLE_STATE;
    }
}

void KivonDanteUdpHost::StartTransation()
{
    boost::lock_guard<boost::mutex> lock(_Mutex);
    _Start = true;
    _Condition.notify_one();
}

void KivonDanteUdpHost::WaitStart()
{
    boost::unique_lock<boost::mutex> lock(_Mutex);
    while (!_Start)
        _Condition.wait(lock);
    _Start = false;
}

bool KivonDanteUdpHost::Send(const NetworkInterface::PEER& peer, const KIVON_DANTE_UDP_PACKET& page)
{
    return _Transport.WriteData(&peer, &page,
                                page.header.length + KIVON_DANTE_UDP_HEADER_SIZE + KIVON_DANTE_UDP_CRC_SIZE);
}

bool KivonDanteUdpHost::SplitCommand(uint16_t transaction_id, const void* command_body,
                                     unsigned long command_body_length, PAGES* pages)
{
    bool usable = true;
    if (transaction_id == KIVON_DANTE_UDP_UNDEFINED_TRANSACTION_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "transaction_id != KIVON_DANTE_UDP_UNDEFINED_TRANSACTION_ID");
        usable = false;
    }
    if (transaction_id > KIVON_DANTE_UDP_MAX_TRANSACTION_ID)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "transaction_id <= KIVON_DANTE_UDP_MAX_TRANSACTION_ID");
        usable = false;
    }
    if (command_body_length == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command_body_length > 0");
        usable = false;
    }
    if (command_body_length > KIVON_DANTE_COMMAND_BODY_SIZE)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "command_body_length <= KIVON_DANTE_COMMAND_BODY_SIZE");
        usable = false;
    }
    if (pages == nullptr || command_body == nullptr)
        return false;
    pages->clear();
    if (!usable)
        return false;
    // With the body limit below one page's data, a command is always one unacknowledged page.
    KIVON_DANTE_UDP_PACKET page;
    if (KivonDanteUdpPage::BuildCommand(transaction_id, command_body, command_body_length, &page) == 0)
        return false;
    pages->push_back(page);
    return true;
}

void KivonDanteUdpHost::SendCommandPackets(const NetworkInterface::PEER& peer, const PAGES& pages, long, RESULT* result)
{
    for (const KIVON_DANTE_UDP_PACKET& page : pages)
    {
        if (!Send(peer, page))
        {
            *result = ERROR_RESULT;
            return;
        }
    }
    *result = RESPONSE_RESULT;
}

void KivonDanteUdpHost::WaitResponsePackets(uint16_t transaction_id, const NetworkInterface::PEER& peer, PAGES* pages,
                                            long timeout, RESULT* result)
{
    pages->clear();
    uint8_t expected_page_id = 0;
    CLOCK::time_point start = CLOCK::now();
    // However many valid pages restart the time-out, the attempt ends by this point.
    const CLOCK::time_point cap = start + std::chrono::milliseconds(timeout + _Timing.attempt_cap_ms);
    for (;;)
    {
        long wait = RemainingMs(start + std::chrono::milliseconds(timeout));
        const long until_cap = RemainingMs(cap);
        if (until_cap < wait)
            wait = until_cap;
        if (wait <= 0)
        {
            *result = TIMEOUT_RESULT;
            return;
        }
        uint8_t datagram[READ_BUFFER];
        NetworkInterface::PEER sender{};
        unsigned long length = 0;
        if (!_Transport.ReadData(&sender, datagram, sizeof(datagram), &length, wait))
        {
            *result = TIMEOUT_RESULT;
            return;
        }
        if (sender.address != peer.address || sender.port != peer.port)
            continue;
        KIVON_DANTE_UDP_PACKET page;
        const KivonDanteUdpPage::RESPONSE_VERDICT verdict =
            KivonDanteUdpPage::CheckResponse(datagram, length, transaction_id, expected_page_id, &page);
        if (verdict == KivonDanteUdpPage::NOT_THIS_TRANSACTION)
            continue;
        start = CLOCK::now();
        if (verdict == KivonDanteUdpPage::ERROR_PAGE)
        {
            *result = ERROR_RESULT;
            return;
        }
        if (verdict != KivonDanteUdpPage::RESPONSE_PAGE || page.header.length > KIVON_DANTE_RESPONSE_BODY_SIZE)
            continue;
        if (page.header.pages_number == 0)
        {
            pages->push_back(page);
            *result = RESPONSE_RESULT;
            return;
        }
        KIVON_DANTE_UDP_PACKET ack;
        KivonDanteUdpPage::BuildAck(page.header, &ack);
        if (!Send(peer, ack))
        {
            *result = ERROR_RESULT;
            return;
        }
        pages->push_back(page);
        ++expected_page_id;
        if (pages->size() >= page.header.pages_number)
        {
            *result = RESPONSE_RESULT;
            return;
        }
    }
}

bool KivonDanteUdpHost::JoinResponse(uint16_t transaction_id, const PAGES& pages, KIVON_RESPONSES_BODY* response_body,
                                     unsigned long* response_body_length)
{
    if (response_body == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "response_body != NULL");
    if (response_body_length == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "response_body_length != NULL");
    if (pages.empty())
        CASSERT_REPORT(__FILE__, __LINE__, "response->size() > 0");
    if (response_body == nullptr || response_body_length == nullptr || pages.empty())
        return false;
    *response_body_length = 0;
    uint8_t* out = reinterpret_cast<uint8_t*>(response_body);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const KIVON_DANTE_UDP_HEADER& header = pages[i].header;
        const bool valid = header.uid.fields.ind_trans == KIVON_DANTE_UDP_TRANSACTION_BIT &&
                           header.uid.fields.comm_resp == KIVON_DANTE_UDP_RESPONSE_BIT &&
                           header.uid.fields.data_res == KIVON_DANTE_UDP_DATA_BIT &&
                           header.uid.fields.transaction_id == transaction_id && header.page_id == i &&
                           header.pages_number <= 1 && header.length <= KIVON_DANTE_UDP_PAGE_SIZE &&
                           *response_body_length + header.length <= KIVON_DANTE_RESPONSE_BODY_SIZE;
        if (!valid)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "response page in order and within the response body");
            return false;
        }
        std::memcpy(out + *response_body_length, pages[i].data, header.length);
        *response_body_length += header.length;
    }
    return true;
}

KivonDanteUdpHost::RESULT KivonDanteUdpHost::Transaction(const NetworkInterface::PEER& peer, uint16_t transaction_id,
                                                         const void* command_body, unsigned long command_body_length,
                                                         long timeout, KIVON_RESPONSES_BODY* response_body,
                                                         unsigned long* response_body_length, unsigned attempts)
{
    PAGES command_pages;
    if (!SplitCommand(transaction_id, command_body, command_body_length, &command_pages))
        return TIMEOUT_RESULT;
    if (attempts == 0)
        attempts = 1;
    for (unsigned attempt = 1;; ++attempt)
    {
        RESULT result = NO_RESULT;
        SendCommandPackets(peer, command_pages, _Timing.ack_timeout_ms, &result);
        PAGES response_pages;
        if (result == RESPONSE_RESULT)
            WaitResponsePackets(transaction_id, peer, &response_pages, timeout, &result);
        if (result == RESPONSE_RESULT &&
            JoinResponse(transaction_id, response_pages, response_body, response_body_length))
            return RESPONSE_RESULT;
        // The pause itself does not react to an interruption request; what follows does.
        std::this_thread::sleep_for(std::chrono::milliseconds(_Timing.retry_pause_ms));
        boost::this_thread::interruption_point();
        if (attempt >= attempts)
            return TIMEOUT_RESULT;
    }
}

void KivonDanteUdpHost::WorkerThread()
{
    try
    {
        for (;;)
        {
            WaitStart();
            if (_State.load() != BUSY_STATE)
                CASSERT_REPORT(__FILE__, __LINE__, "_State == BUSY_STATE");
            NetworkInterface::PEER peer;
            uint16_t transaction_id = 0;
            KIVON_COMMANDS_BODY command;
            unsigned long command_length = 0;
            long timeout = 0;
            CALLBACK callback;
            {
                boost::lock_guard<boost::mutex> lock(_Mutex);
                peer = _Peer;
                transaction_id = _Transaction_Id;
                std::memcpy(&command, &_Command, sizeof(command));
                command_length = _Command_Length;
                timeout = _Timeout;
                callback = _Response_Callback;
            }
            Trace("Transaction send command %04X -> %u.%u.%u.%u:%u", command.cmd_id, peer);

            RESULT result = TIMEOUT_RESULT;
            _Response_Length = 0;
            try
            {
                result = Transaction(peer, transaction_id, &command, command_length, timeout, &_Response,
                                     &_Response_Length, _Timing.attempts);
            }
            catch (const boost::thread_interrupted&)
            {
                throw;
            }
            catch (const std::exception& e)
            {
                CASSERT_EXCEPTION(e);
                result = TIMEOUT_RESULT;
            }

            if (result == RESPONSE_RESULT)
            {
                Trace("Transaction receive response %04X -> %u.%u.%u.%u:%u", _Response.rsp_id, peer);
            }
            else
            {
                if (result != TIMEOUT_RESULT)
                    CASSERT_FALSE();
                // A transaction that failed in any way ends as a time-out, so its host comes back.
                result = TIMEOUT_RESULT;
                Trace("Transaction timeout command  %04X -> %u.%u.%u.%u:%u", command.cmd_id, peer);
                std::memset(&_Response, 0, sizeof(_Response));
                _Response.rsp_id = command.cmd_id;
                _Response_Length = sizeof(_Response.rsp_id);
            }
            _Result = result;
            _State = RESPONSE_READY_STATE;

            try
            {
                if (callback)
                    callback();
                else
                    CASSERT_REPORT(__FILE__, __LINE__, "response_callback != NULL");
            }
            catch (const boost::thread_interrupted&)
            {
                throw;
            }
            catch (const std::exception& e)
            {
                CASSERT_EXCEPTION(e);
            }
        }
    }
    catch (const boost::thread_interrupted&)
    {
    }
}
