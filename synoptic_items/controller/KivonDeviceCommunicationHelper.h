#pragma once

#include "communication_data/CommunicationIdentifiers.h"
#include "kivon/KivonDeviceCommunication.h"
#include "synoptic_items/model/CommandContext.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QVector>

// The protocol object of one device item that keeps a context for every command it sends: a
// request checks its arguments, builds the context, queues the command and files the context
// under the packet id in one step under the context lock, so a reply (matched under the same
// lock) never finds the map without it and two threads never draw one packet id. Requests come
// from the event loop and the OSC worker; replies are matched on the event loop.
//
// Requests are fire-and-forget: the outcome comes back only as the reply's context.
class CKivonDeviceCommunicationHelper : public KivonDeviceCommunication
{
public:
    // ---- set requests (communication id, node, object type, block id, interaction, ..., channel)
    void SetKivonStatusCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                               INTERACTION_TYPE interaction, int value, int channel_block_id);
    // Sends 0.0 (silence) when the value is at or below the lowest value; the context keeps the
    // requested value.
    void SetKivonGainCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                             INTERACTION_TYPE interaction, double value, double lowest_value, int channel_block_id);
    // The context keeps the value (microseconds); the device receives the device value
    // (samples) truncated toward zero.
    void SetKivonDelayCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                              INTERACTION_TYPE interaction, double value, double device_value, int channel_block_id);
    // The name's UTF-8 form, cut at a character boundary to the label field.
    void SetKivonStringCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                               INTERACTION_TYPE interaction, const QString& text, int channel_block_id);
    void SetKivonDateTimeCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                 INTERACTION_TYPE interaction, unsigned int date_time, int channel_block_id);
    void SetKivonFirmwareUpgradeCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                        INTERACTION_TYPE interaction, int target_block_id, int page_index,
                                        const unsigned char* page, unsigned long page_length, int channel_block_id);
    void SetKivonCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                         INTERACTION_TYPE interaction, int channel_block_id);
    void GetKivonCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                         INTERACTION_TYPE interaction, int channel_block_id);
    // One context and command per bank, in ascending order of bank block id; a bank of fewer
    // than four filters is completed with bypassed ones, as the device takes four.
    void SetKivon4EqEqualizerDescriptorCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id,
                                               int block_id, INTERACTION_TYPE interaction,
                                               const QList<CFilter>& filters, const QMap<int, QList<CFilter>>& banks,
                                               int channel_block_id);
    void GetKivon4EqEqualizerDescriptorCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id,
                                               int block_id, int bank_offset, INTERACTION_TYPE interaction,
                                               int channel_block_id, bool flag);
    void GetKivonExtCmdQueueCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                    INTERACTION_TYPE interaction, int channel_block_id);
    void SetKivonInputBackupModeCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                        INTERACTION_TYPE interaction, int backup_mode, double first_value,
                                        double second_value, int channel_block_id);
    void SetKivonMixerValueCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                   INTERACTION_TYPE interaction, const QList<double>& values, int channel_block_id);
    void SetKivonCompressorValueCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                        INTERACTION_TYPE interaction, double attack, double release, double hold,
                                        double make_up_gain, double ratio, double threshold, bool bypass,
                                        const QList<double>& rms_table, int channel_block_id);
    void SetKivonFirValuesCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                  INTERACTION_TYPE interaction, int page_index, const unsigned char* page,
                                  unsigned long page_length, bool last_page, const QVector<double>& values,
                                  int channel_block_id);
    void GetKivonFirValuesCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                  INTERACTION_TYPE interaction, int page_index, unsigned long page_length,
                                  bool last_page, int expected_count, int channel_block_id);
    void SetKivonStorageMemCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                   INTERACTION_TYPE interaction, unsigned char bay, const QString& name);
    // The password's first 8 UTF-8 bytes, zero-filled.
    void SetKivonSystemLockCommand(COMMUNICATION_UID uid, unsigned long node, OBJECT_TYPE_ID type_id, int block_id,
                                   INTERACTION_TYPE interaction, int lock_status, int lock_configuration,
                                   const QString& password);
    void GetDeviceLogRecordCommand(COMMUNICATION_UID uid, int block_id, int record_id);

    // ---- replies
    // The context stored under the reply's packet id, taken out of the map and completed with
    // the result, the command code and the decoded payload; null when none is stored.
    QSharedPointer<CBaseCommandContext> ManageResponseCommand(const ResponseInterface::RESPONSE* response,
                                                              unsigned long length);

    // Contexts awaiting their reply.
    int PendingContextCount() const;
    bool HasPendingContext(UID_COMMAND_PACKET packet) const;

private:
    // Step 1 of every request; false after reporting.
    static bool CheckRequest(OBJECT_TYPE_ID type_id, int block_id, COMMUNICATION_UID uid, bool check_type = true);
    // False after reporting when the request's object type is not the one the operation serves.
    static bool Serves(OBJECT_TYPE_ID type_id, OBJECT_TYPE_ID served);
    // Queues through `send` and files the context; the caller holds the context lock.
    template <class Send>
    void SendAndStoreLocked(const QSharedPointer<CBaseCommandContext>& context, Send send);
    template <class T>
    static QSharedPointer<CBaseCommandContext>
    MakeContext(OBJECT_TYPE_ID type_id, int block_id, CBaseCommandContext::COMMAND_CONTEXT_TYPE context_type,
                INTERACTION_TYPE interaction, int channel_block_id, CBaseCommandContext::COMMAND_TYPE command_type,
                const T& payload);
    static QSharedPointer<CBaseCommandContext> MakeBaseContext(OBJECT_TYPE_ID type_id, int block_id,
                                                               INTERACTION_TYPE interaction, int channel_block_id,
                                                               CBaseCommandContext::COMMAND_TYPE command_type);

    // Decoding, under the context lock.
    RESULT DecodeSetReply(uint16_t code, const ResponseInterface::RESPONSE* response, unsigned long length,
                          CBaseCommandContext& context, bool* known);
    RESULT DecodeGetReply(uint16_t code, const ResponseInterface::RESPONSE* response, unsigned long length,
                          const QSharedPointer<CBaseCommandContext>& context, bool* known);
    void MakeAndSetFirContextData(const QSharedPointer<CBaseCommandContext>& context, unsigned int page_index,
                                  const unsigned char* page);

    QMap<UID_COMMAND_PACKET, QSharedPointer<CBaseCommandContext>> _Context_Map;
    QVector<float> _Fir_Accumulator;
    mutable QMutex _Context_Mutex;
};
