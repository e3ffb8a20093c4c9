#pragma once

#include "common/res/src/WidgetBases.h"
#include "common/utils/DbgAssert.h"
#include "items/view/ItemViewInterface.h"
#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"

namespace Ui
{
class CPresetDetailSynopticItemView;
}

// A loudspeaker's first preset switch ("hpf: 80 Hz") and up to two further preset values.
class CPresetDetailSynopticItemView : public CCustomWidget, public CItemViewInterface
{
    Q_OBJECT

public:
    CPresetDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller, QWidget* parent);
    void Initialize() override;
    QString GetSwitchText() const;
    QString GetUnitsText() const; // empty while the units are hidden
    QString GetInlinePresetText() const;
    QString GetPresetText() const;

public slots:
    void ManageDataUpdating(OBJECT_TYPE_ID object_id, int block_id) override;

private:
    void ManageValueSetting();
    // The next further preset text: block types 61 then 62, each above the one used before.
    bool GetPresetText(int& last_used, QString& text) const;
    bool GetPresetValue(int block_type, int& last_used, QString& text) const;
    void PrintValues(const QString& name, const QString& value, const QString& a, const QString& b);
    void AdjustPresetLabel();

    const QString _Preset_Prefix = QStringLiteral("PRESET: ");
    QSharedPointer<CAudioCommDeviceSynopticItemController> _Comm_Controller;
    QSharedPointer<Ui::CPresetDetailSynopticItemView> _Ui;
};
