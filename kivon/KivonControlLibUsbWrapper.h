#pragma once

#include "ethernet/NetworkInterface.h"
#include "kivon/UsbTransferBackend.h"
#include "utility/FifoBuffer.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include <atomic>
#include <list>
#include <memory>
#include <string>

// The byte stream to a control unit on USB: frames written by the caller leave in consecutive
// interrupt transfers of up to 64 bytes, and every received transfer is appended to the receive
// FIFO as it comes. One I/O thread opens the first listed device it finds, runs the USB events
// and opens a device again whenever it is lost.
class KivonControlLibUsbWrapper : public NetworkInterface
{
public:
    enum USB_POLLING_MODE
    {
        USB_POLLING_SLOW = 0,
        USB_POLLING_FAST = 1
    };

    static constexpr unsigned long FIFO_SIZE = 2048;
    static constexpr int TRANSFER_SIZE = 64;
    static constexpr long SLOW_POLLING_PERIOD_US = 20000;
    static constexpr long FAST_POLLING_PERIOD_US = 750;
    static constexpr int USB_INTERFACE = 0;

    // The waits of the I/O thread; tests shorten them.
    struct TIMING
    {
        long init_retry_ms = 1000; // after a failed library initialisation
        long open_retry_ms = 500;  // after each listed device that could not be opened
        long handle_events_timeout_ms = 1000;
        long end_events_step_ms = 100;   // event handling steps while transfers end
        long end_events_limit_ms = 5000; // then they are given up
    };

    KivonControlLibUsbWrapper();
    explicit KivonControlLibUsbWrapper(std::unique_ptr<UsbTransferBackend> backend);
    ~KivonControlLibUsbWrapper();

    KivonControlLibUsbWrapper(const KivonControlLibUsbWrapper&) = delete;
    KivonControlLibUsbWrapper& operator=(const KivonControlLibUsbWrapper&) = delete;

    // Before Initialize only: the backend and the waits of the I/O thread.
    void SetBackend(std::unique_ptr<UsbTransferBackend> backend);
    void SetTiming(const TIMING& timing);

    // Once: the devices that may be opened, in order, and the OUT and IN endpoint addresses.
    // Starts the I/O thread.
    void Initialize(const std::list<NetworkInterface::USB_DEVICE_DESCRIPTOR>& device_list, uint8_t tx_end_point,
                    uint8_t rx_end_point);
    // Any thread, any time; applies from the next pause of the event loop.
    void SetPollingMode(USB_POLLING_MODE mode);
    long GetPollingPeriod() const { return _Polling_Period.load(); }

    bool Connected() override;
    bool GetDeviceDescritor(NETWORK_DEVICE_DESCRIPTOR* network_device_descriptor) override;
    std::string GetDeviceString() override;
    bool WriteData(const void* data, unsigned long data_length) override;
    bool WriteData(const PEER* peer, const void* data, unsigned long data_length) override;
    bool WriteByte(unsigned char byte) override;
    unsigned long Length() override;
    unsigned long Length(long timeout) override;
    bool ReadData(void* data, unsigned long data_length, long timeout) override;
    bool ReadData(PEER* peer, void* data, unsigned long data_size, unsigned long* data_length, long timeout) override;
    bool ReadByte(unsigned char* byte, long timeout) override;
    void Disconnect() override;
    void Flush() override;
    // Ends the I/O thread and waits for it; refused (thread-resource error) from that thread.
    void Close() override;

private:
    void UsbIoServiceThread();
    void RunCycle();
    void UsbInit();
    bool UsbOpen();
    void UsbHandleEvents();
    void UsbEndEvents();
    void UsbCleanUp();
    void UsbAbort();
    void FreeTransfers();
    void CancelTransfers();
    void UsbSendNextPacket(); // send lock held

    static void StaticRxEvent(UsbTransferBackend::TRANSFER* transfer);
    static void StaticTxEvent(UsbTransferBackend::TRANSFER* transfer);
    void RxEvent(UsbTransferBackend::TRANSFER* transfer);
    void TxEvent();

    std::atomic<bool> _Init{false};
    std::atomic<bool> _Connected{false};
    std::atomic<bool> _Tx_In_Progress{false};
    std::atomic<long> _Polling_Period{SLOW_POLLING_PERIOD_US};
    // Serialises the start of send transfers, the receive appends, both FIFOs' flushes and the
    // life of the transfers against cancellation from other threads.
    boost::mutex _Send_Mutex;
    FifoBuffer _Tx_Fifo;
    FifoBuffer _Rx_Fifo;
    unsigned char _Rx_Buffer[TRANSFER_SIZE] = {};
    unsigned char _Tx_Buffer[TRANSFER_SIZE] = {};
    uint8_t _Tx_End_Point = 0;
    uint8_t _Rx_End_Point = 0;
    UsbTransferBackend::TRANSFER* _Usb_Tx_Transfer = nullptr;
    UsbTransferBackend::TRANSFER* _Usb_Rx_Transfer = nullptr;
    std::unique_ptr<UsbTransferBackend> _Backend;
    TIMING _Timing;

    boost::mutex _Descriptor_Mutex;
    uint16_t _Vendor_Id = 0;
    uint16_t _Product_Id = 0;
    std::string _Device_String;

    std::list<NetworkInterface::USB_DEVICE_DESCRIPTOR> _Device_List;
    boost::mutex _Thread_Mutex;
    boost::shared_ptr<boost::thread> _Thread;
};
