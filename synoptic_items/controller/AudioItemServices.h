#pragma once

// Services of later layers that the loudspeaker items call: the project's solo management and
// the speaker-group manager. Each owner registers its implementation at start-up (null to
// withdraw); until one does, the loudspeaker acts as if no solo is active and no group applies
// an equaliser.

#include "kivon/KivonDeviceRecords.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"

#include <QString>
#include <QVector>

#include <cstdint>

class CEqualizerObjController;

// The project's solo management across devices: the registry's solo controller, registered
// through RegisterSoloManagement or CSoloManagementStatusInterface::Register (the same place).
using CSoloManagementInterface = CSoloManagementStatusInterface;

// The two legacy user-equaliser banks the item's groups impose.
struct LEGACY_USER_EQ_FIRST_BANK
{
    float gain = 1.0f;
    uint32_t delay_samples = 0;
    QVector<KIVON_RAW_BIQUAD> biquads; // 8
    QString bank_md5;
    uint16_t bank_crc = 0;
};

struct LEGACY_USER_EQ_SECOND_BANK
{
    QVector<KIVON_RAW_BIQUAD> biquads; // 8
    QString bank_md5;
    uint16_t bank_crc = 0;
};

// The group manager as the loudspeaker items see it.
class CSpeakerGroupagesInterface
{
public:
    virtual ~CSpeakerGroupagesInterface() = default;
    virtual void GetLegacyUserEqRawEqualizer(LEGACY_USER_EQ_FIRST_BANK& first, LEGACY_USER_EQ_SECOND_BANK& second,
                                             int uid, double sample_rate, double min_gain_db,
                                             unsigned long bquad_per_bank, unsigned long bank_number,
                                             int max_bquad_resources) = 0;
    // Ends in the item's ManageSetEqualizer.
    virtual void SetAudioSpeakerEqualizer(int uid, int groupage_type, bool force) = 0;
    virtual void GetSynopticItemEqualizer(int uid, int groupage_type, CEqualizerObjController& equalizer) = 0;
};

namespace AudioItemServices
{
// Event-loop thread registers; any thread reads.
void RegisterSoloManagement(CSoloManagementInterface* service);
CSoloManagementInterface* GetSoloManagement();
void RegisterSpeakerGroupages(CSpeakerGroupagesInterface* service);
CSpeakerGroupagesInterface* GetSpeakerGroupages();
}
