#include "synoptic_items/view/PresetDetailSynopticItemView.h"

#include "common/utils/WidgetUtility.h"
#include "synoptic_items/view/SynopticItemForms.h"

#include <QFontMetrics>

CPresetDetailSynopticItemView::CPresetDetailSynopticItemView(const QSharedPointer<CSynopticItemController>& controller,
                                                             QWidget* parent)
    : CCustomWidget(parent), _Comm_Controller(controller.staticCast<CAudioCommDeviceSynopticItemController>())
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CPresetDetailSynopticItemView>(this);
    if (!_Ui.isNull())
        for (CStaticLabel* label :
             {_Ui->_Hpf_Label, _Ui->_Hpf_Preset_Units, _Ui->_Preset_Label_Inline, _Ui->_Preset_Label})
            label->setTextFormat(Qt::PlainText);
}

void CPresetDetailSynopticItemView::Initialize()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Comm_Controller != NULL");
        return;
    }
    connect(_Comm_Controller.data(), &CCommDeviceSynopticItemController::UpdateData, this,
            &CPresetDetailSynopticItemView::ManageDataUpdating);
    ManageValueSetting();
}

void CPresetDetailSynopticItemView::ManageDataUpdating(OBJECT_TYPE_ID /*object_id*/, int /*block_id*/)
{
    ManageValueSetting();
}

void CPresetDetailSynopticItemView::ManageValueSetting()
{
    if (_Comm_Controller.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "audio_comm_controller != NULL");
        return;
    }
    int main_block = INVALID_BLOCK_ID;
    for (const int block_type : {69, 67, 71, 70})
    {
        main_block = _Comm_Controller->GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID(block_type));
        if (main_block != INVALID_BLOCK_ID)
            break;
    }
    if (main_block == INVALID_BLOCK_ID)
    {
        CASSERT_FALSE();
        return;
    }
    const QString name = _Comm_Controller->GetSwitchObjHumanName(main_block);
    const QString value = _Comm_Controller->GetPresetDisplayValue(main_block);
    int last_used = 0;
    QString a;
    QString b;
    GetPresetText(last_used, a);
    GetPresetText(last_used, b);
    PrintValues(name, value, a, b);
}

bool CPresetDetailSynopticItemView::GetPresetText(int& last_used, QString& text) const
{
    return GetPresetValue(61, last_used, text) || GetPresetValue(62, last_used, text);
}

bool CPresetDetailSynopticItemView::GetPresetValue(int block_type, int& last_used, QString& text) const
{
    if (block_type <= last_used)
        return false;
    const int block = _Comm_Controller->GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID(block_type));
    if (block == INVALID_BLOCK_ID)
        return false;
    text = _Comm_Controller->GetPresetDisplayValue(block);
    last_used = block_type;
    return true;
}

void CPresetDetailSynopticItemView::PrintValues(const QString& name, const QString& value, const QString& a,
                                                const QString& b)
{
    if (_Ui.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui != NULL");
        return;
    }
    const ITEM_VISUALIZATION_STATUS status = _Comm_Controller->GetVisualizationStatusByEnvironmentMode();
    bool whole_number = false;
    value.toInt(&whole_number, 10);
    if (whole_number)
    {
        _Ui->_Hpf_Preset_Units->setText(QStringLiteral("Hz"));
        _Ui->_Hpf_Preset_Units->show();
    }
    else
        _Ui->_Hpf_Preset_Units->hide();
    const bool presets = !(a + b).isEmpty();
    if (status == ITEM_VISUALIZATION_STATUS_INTERMEDIATE || status == ITEM_VISUALIZATION_STATUS_EXTENDED)
    {
        _Ui->_Hpf_Label->setText(QStringLiteral("%1: %2").arg(name, value));
        if (presets)
            _Ui->_Preset_Label_Inline->setText(QStringLiteral(" - ") + _Preset_Prefix + a + QStringLiteral(" ") + b);
        else
            _Ui->_Preset_Label_Inline->hide();
        _Ui->_Preset_Label->hide();
    }
    else if (status == ITEM_VISUALIZATION_STATUS_COMPACT)
    {
        const QStringList parts = name.split(QLatin1Char(' '));
        _Ui->_Hpf_Label->setText(QStringLiteral("%1: %2").arg(parts.size() >= 2 ? parts.first() : name, value));
        _Ui->_Preset_Label_Inline->hide();
        if (presets)
        {
            _Ui->_Preset_Label->setText(_Preset_Prefix + a + QStringLiteral(" ") + b);
            AdjustPresetLabel();
        }
        else
            _Ui->_Preset_Label->hide();
        _Ui->_Preset_Label->setAlignment(Qt::AlignCenter);
    }
    else
    {
        CASSERT_FALSE();
        return;
    }
    _Ui->verticalLayout->setAlignment(_Ui->_Horizontal_Layout, Qt::AlignCenter);
}

void CPresetDetailSynopticItemView::AdjustPresetLabel()
{
    if (_Ui.isNull() || _Ui->_Preset_Label == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Ui->_Preset_Label != NULL");
        return;
    }
    const QString text = _Ui->_Preset_Label->text();
    if (_Ui->_Preset_Label->width() < QFontMetrics(font()).horizontalAdvance(text))
        _Ui->_Preset_Label->setText(text.mid(_Preset_Prefix.size()));
}

QString CPresetDetailSynopticItemView::GetSwitchText() const
{
    return _Ui.isNull() ? QString() : _Ui->_Hpf_Label->text();
}

QString CPresetDetailSynopticItemView::GetUnitsText() const
{
    return _Ui.isNull() || _Ui->_Hpf_Preset_Units->isHidden() ? QString() : _Ui->_Hpf_Preset_Units->text();
}

QString CPresetDetailSynopticItemView::GetInlinePresetText() const
{
    return _Ui.isNull() || _Ui->_Preset_Label_Inline->isHidden() ? QString() : _Ui->_Preset_Label_Inline->text();
}

QString CPresetDetailSynopticItemView::GetPresetText() const
{
    return _Ui.isNull() || _Ui->_Preset_Label->isHidden() ? QString() : _Ui->_Preset_Label->text();
}
