#pragma once

#include "utility/FifoBase.h"
#include "utility/FifoBuffer.h"

#include <boost/function.hpp>
#include <boost/system/error_code.hpp>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

// The buffers of a byte-stream transport and the moves between them and its I/O object.
// A received chunk goes whole into the receive FIFO (or queue) or is dropped and counted; a
// write goes whole into the transmit FIFO or is refused and counted. One send at a time drains
// the transmit FIFO through a staging buffer, which only the end of that send frees.
//
// The transport supplies its I/O object through the hooks; log lines carry its module name.
class TransportStream
{
public:
    static constexpr unsigned long BUFFER_SIZE = 8192;

    enum RX_BUFFER
    {
        RX_NONE,          // nothing is kept
        RX_BYTE_FIFO,     // received bytes form one stream
        RX_FIXED_QUEUE,   // each chunk is one record, in a queue of BUFFER_SIZE bytes
        RX_GROWING_QUEUE, // each chunk is one record, in a queue that grows up to BUFFER_SIZE a chunk
    };

    TransportStream(const TransportStream&) = delete;
    TransportStream& operator=(const TransportStream&) = delete;

protected:
    // callback runs on the I/O thread after each received chunk that was stored.
    TransportStream(const char* module_name, RX_BUFFER rx_buffer, const boost::function<void()>& callback);
    virtual ~TransportStream();

    // With the transmit lock held: writes what the I/O object takes at once without blocking
    // (nothing, for one that would block) and says how much; false when the write failed.
    virtual bool WriteNow(const unsigned char* data, unsigned long length, std::size_t* written) = 0;
    // With the transmit lock held: starts writing all of it; the completion calls TxEvent.
    virtual void StartWrite(const unsigned char* data, unsigned long length) = 0;

    // The completion of a read into _Rx_Buffer: stores the chunk, then runs the callback. False
    // when reception has ended. The transport starts the next read only after a look at its I/O
    // object, which the callback may have closed; nothing here touches the transport after the
    // callback.
    bool Deliver(const boost::system::error_code& error, std::size_t received);
    // The completion of a write started by StartWrite.
    void TxEvent(const boost::system::error_code& error);

    bool QueueForSending(const void* data, unsigned long data_length, const char* push_expression);
    // Empties both buffers. A send in flight keeps the staging buffer until it ends.
    void FlushBuffers();
    // Empties the receive buffer only: what was queued for sending still goes out.
    void FlushReceiveBuffer();
    // After the I/O object has closed and every completion has run: nothing is in flight.
    void SendingStopped();

    unsigned char _Rx_Buffer[BUFFER_SIZE];
    std::shared_ptr<FifoBase> _Rx_Fifo;
    std::atomic<unsigned long long> _Rx_Dropped_Bytes{0};
    std::atomic<unsigned long long> _Tx_Refused_Bytes{0};

private:
    // With the transmit lock held and no send in flight: sends what the FIFO holds.
    bool StartSendLocked();

    const char* _Module_Name;
    boost::function<void()> _Rx_Callback;
    // Excludes Flush from the receive completion's push: a chunk is kept or dropped whole.
    std::mutex _Rx_Mutex;
    bool _Rx_Dropping = false;
    std::mutex _Tx_Mutex;
    bool _Tx_Busy = false;
    unsigned char _Tx_Buffer[BUFFER_SIZE];
    std::shared_ptr<FifoBuffer> _Tx_Fifo;
};
