#pragma once

// What the project registry asks of the device families beyond the communicating core: the
// control units' state, and the main mute and solo for the global mute, multi mute and solo.
// Each family's item implements the interface of its kind; the registry finds it on the item by
// a cast, so an item without it is passed over. Header only.

#include "device_data_object/model/DataObjectTypes.h"

#include <atomic>

// A network-control unit: whether an operation runs on it, and its discovery state (1 idle, 2 a
// discovery is running).
class CKivonControlStatusInterface
{
public:
    virtual ~CKivonControlStatusInterface() = default;
    virtual bool IsKivonControlOperationInProgress() const = 0;
    virtual int GetSynopticItemDiscoveryStatus() const = 0;
};

// A loudspeaker: its main mute and solo.
class CLoudspeakerMuteSoloInterface
{
public:
    virtual ~CLoudspeakerMuteSoloInterface() = default;
    // The block of the main mute and solo; INVALID_BLOCK_ID when the model has none.
    virtual int GetMainMuteBlockId() const = 0;
    // The stored mute of a block (the mute status object).
    virtual bool GetMuteValue(int block_id) const = 0;
    // The solo of a block; false for a block that never had one.
    virtual bool GetSoloValue(int block_id) const = 0;
    // Sends or stores the mute as the family decides; then signals ManageSetMuteChanged.
    virtual void ManageSetMute(int block_id, bool value, INTERACTION_TYPE interaction, bool force) = 0;
    // Stores the solo and signals ManageSetSoloChanged when the device takes commands.
    virtual void ManageSetSolo(int block_id, bool solo, INTERACTION_TYPE interaction) = 0;
    // The origin code of the main-mute command pending under the packet id (1 ordinary, 3 global
    // mute, 4 solo, 5 solo rollback); -1 when no mute command is pending under it.
    virtual int GetMainMuteCommandOrigin(unsigned long long packet_unique_id) const = 0;
};

// A processor: its main mute.
class CProcessorMainMuteInterface
{
public:
    virtual ~CProcessorMainMuteInterface() = default;
    virtual int GetMainMuteBlockId() const = 0;
    virtual bool GetMainMuteValue() const = 0;
    // channel_block_id -1: the device itself.
    virtual void ManageSetMute(bool value, int block_id, INTERACTION_TYPE interaction, bool force,
                               int channel_block_id) = 0;
};

// An amplifier: its main mute status and the mute of its channels.
class CAmplifierMuteInterface
{
public:
    virtual ~CAmplifierMuteInterface() = default;
    virtual int GetMainMuteBlockId() const = 0;
    // channel_block_id -1: the device itself.
    virtual void SetStatusValue(OBJECT_TYPE_ID object_type, int block_id, int value, INTERACTION_TYPE interaction,
                                bool to_device, int channel_block_id, bool force, bool update_view) = 0;
    // Mutes the channel of that block; false when the amplifier has no such channel.
    virtual bool ManageSetChannelMute(int block_id, bool value, INTERACTION_TYPE interaction) = 0;
};

// The coupled loudspeakers: the Halvori family stores its coupled status (and emits
// CoupledStatusChanged); the HV9T sets it, through its preset when through_preset is false.
class CHalvoriCoupledInterface
{
public:
    virtual ~CHalvoriCoupledInterface() = default;
    virtual void SetCoupledStatus(bool coupled) = 0;
};

class CHV9TCoupledInterface
{
public:
    virtual ~CHV9TCoupledInterface() = default;
    virtual void SetCoupledStatus(bool coupled, bool through_preset) = 0;
};

// The solo state the loudspeakers' main-mute setters read to choose a command's origin code.
class CSoloManagementStatusInterface
{
public:
    virtual ~CSoloManagementStatusInterface() = default;
    virtual bool GetSoloManagementStatus() const = 0;
    virtual bool GetSoloManagementRollbackStatus() const = 0;

    // The registry's solo controller registers itself (null withdraws it); any thread reads.
    static void Register(CSoloManagementStatusInterface* status) { Instance().store(status); }
    static CSoloManagementStatusInterface* Registered() { return Instance().load(); }

private:
    static std::atomic<CSoloManagementStatusInterface*>& Instance()
    {
        static std::atomic<CSoloManagementStatusInterface*> instance{nullptr};
        return instance;
    }
};
