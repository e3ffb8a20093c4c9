#include "common/res/src/PanelAssertView.h"

#include "common/res/src/CommonForms.h"

#include "common/res/src/CommonValueEditors.h"
#include "common/res/src/MessageView.h"
#include "common/res/src/PanelBaseView.h"
#include "common/res/src/WidgetBases.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/FolderCompressor.h"
#include "common/utils/HelperPathDir.h"
#include "common/utils/Notification.h"
#include "common/utils/WidgetUtility.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>

#include <exception>

namespace
{
CPanelAssertView::FileChooser g_file_chooser;

QString ChooseFile(bool save, const QString& proposed)
{
    if (g_file_chooser)
        return g_file_chooser(save, proposed);
    QFileDialog dialog(nullptr, QString(), QString(), QLatin1String(CPanelAssertView::DEBUG_EXPORT_FILTER));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save)
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString TextStyle()
{
    return QStringLiteral("text-transform: none; font-size: %1px;")
        .arg(CApplicationAppearanceHelper::GetInstance()->GetStyleSheetValue(QStringLiteral("var(font_medium)")));
}
}

CPanelAssertView::CPanelAssertView(const QString& file, int line, const QString& message)
    : CChildWidgetBaseView(nullptr)
{
    try
    {
        _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CPanelAssertView>(this);
        if (_Ui.isNull())
            return;
        const QColor link_color =
            CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(font_general)"));
        CASSERT(_Ui->_Msg_Title != NULL);
        _Ui->_Msg_Title->setText(CMessageView::ApplicationTitle());
        CASSERT(_Ui->_Email_Value_Dbg != NULL);
        const QString address = SupportAddress();
        if (address.isEmpty())
        {
            _Ui->_Email_Value_Dbg->setTextFormat(Qt::PlainText);
            _Ui->_Email_Value_Dbg->setText(QStringLiteral("(not configured)"));
        }
        else
        {
            // The one place where this label shows markup: the address itself is escaped.
            _Ui->_Email_Value_Dbg->setTextFormat(Qt::RichText);
            _Ui->_Email_Value_Dbg->setOpenExternalLinks(true);
            _Ui->_Email_Value_Dbg->setTextInteractionFlags(Qt::TextBrowserInteraction);
            _Ui->_Email_Value_Dbg->setText(MailLink(address, link_color));
        }
        _Ui->_Email_Value_Dbg->setStyleSheet(TextStyle());
        CASSERT(_Ui->_Email_Title != NULL);
        _Ui->_Email_Title->setText(
            QStringLiteral("Please send exported debug information package to our support contact e-mail : "));
        _Ui->_Email_Title->setStyleSheet(TextStyle());
        CASSERT(_Ui->_Msg_Text != NULL);
        _Ui->_Msg_Text->setText(MessageText(file, line, message));
        _Ui->_Msg_Text->setStyleSheet(TextStyle());
        CASSERT(_Ui->_Msg_Icon != NULL);
        const QPixmap icon(QStringLiteral(":/icons/error.png"));
        if (!icon.isNull())
            _Ui->_Msg_Icon->setPixmap(icon.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        connect(_Ui->_Export_Dbg, &QPushButton::clicked, this, &CPanelAssertView::ManageButtonClick);
        connect(_Ui->_Cancel_Button, &QPushButton::clicked, this, &CPanelAssertView::ManageButtonClick);
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CPanelAssertView::~CPanelAssertView() = default;

QString CPanelAssertView::ModuleName(const QString& file)
{
    const QStringList parts = file.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.isEmpty())
        return file;
    const QString last = parts.last();
    const QString stem = last.section(QLatin1Char('.'), 0, 0);
    return stem.isEmpty() ? last : stem;
}

QString CPanelAssertView::MessageText(const QString& file, int line, const QString& message)
{
    return QStringLiteral("\n\n") + QStringLiteral("Unexpected error:") + QStringLiteral("\n\n") +
           QStringLiteral("Module: %1\nLine: %2\nMessage: %3").arg(ModuleName(file)).arg(line, 0, 10).arg(message) +
           QStringLiteral("\n\n") + QStringLiteral("The program will be closed.");
}

QString CPanelAssertView::SupportAddress()
{
    return QSettings().value(QLatin1String(SUPPORT_ADDRESS_SETTING)).toString().trimmed();
}

QString CPanelAssertView::MailLink(const QString& address, const QColor& color)
{
    const QString escaped = address.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return QStringLiteral("<a href='mailto:") + escaped + QStringLiteral("' style=\"color: ") + color.name() +
           QStringLiteral(";\">") + escaped + QStringLiteral("</a>");
}

void CPanelAssertView::ManageButtonClick()
{
    CASSERT(_Ui != NULL);
    if (sender() == _Ui->_Export_Dbg)
        ExportDebugInformation(QStringList());
    else if (sender() == _Ui->_Cancel_Button)
        CancelPanelOperation();
    else
        CASSERT_FALSE();
}

void CPanelAssertView::CancelPanelOperation()
{
    CChildWidgetBaseView::CancelPanelOperation();
    CNotification::GetInstance()->EmitNotifyCloseApplicationAbnormallyOperation();
}

void CPanelAssertView::ConfirmPanelOperation()
{
    // There is no way back into the application from here: confirming ends it too.
    CancelPanelOperation();
}

void CPanelAssertView::SetFileChooser(FileChooser chooser)
{
    g_file_chooser = std::move(chooser);
}

bool CPanelAssertView::ExportDebugInformation(const QStringList& excluded)
{
    const QString file = ChooseFile(true, QStringLiteral("Dbg_Info"));
    if (file.isEmpty())
        return false;
    return ExportDebugInformationTo(file, excluded);
}

bool CPanelAssertView::ExportDebugInformationTo(const QString& file, const QStringList& excluded)
{
    QStringList exclusions = excluded;
    exclusions << QStringLiteral("data");
    CFolderCompressor compressor;
    if (compressor.compressFolder(CHelperPathDir::GetInstance()->GetAppWritableLocation(), file, exclusions))
        return true;
    CMessageView::GetInstance()->ShowSmartMessage(
        QStringLiteral("The debug information could not be exported to:  %1").arg(file));
    return false;
}

QString CPanelAssertView::ImportFolderOf(const QString& file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QLatin1Char('/') + info.fileName().section(QLatin1Char('.'), 0, 0);
}

bool CPanelAssertView::ImportDebugInformation()
{
    const QString file = ChooseFile(false, QString());
    if (file.isEmpty())
        return false;
    return ImportDebugInformationFrom(file);
}

bool CPanelAssertView::ImportDebugInformationFrom(const QString& file)
{
    const QString destination = ImportFolderOf(file);
    CFolderCompressor compressor;
    const bool done = compressor.decompressFolder(file, destination);
    CMessageView::GetInstance()->ShowSmartMessage(
        done ? QStringLiteral("Operation completed:  %1").arg(destination)
             : QStringLiteral("The debug information could not be imported into:  %1").arg(destination));
    return done;
}

CPanelDebugLevelView::CPanelDebugLevelView(QWidget* parent) : CChildWidgetBaseView(parent)
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CPanelDebugLevelView>(this);
    _Ui->_Title->setText(QStringLiteral("Debug level"));
    connect(_Ui->_Apply_Button, &QPushButton::clicked, this, &CChildWidgetBaseView::ConfirmPanelOperation);
    connect(_Ui->_Cancel_Button, &QPushButton::clicked, this, &CChildWidgetBaseView::CancelPanelOperation);
}

CPanelDebugLevelView::~CPanelDebugLevelView() = default;

int CPanelDebugLevelView::GetCode() const
{
    CASSERT(_Ui != NULL);
    CASSERT(_Ui->_Edit != NULL);
    if (_Ui.isNull() || _Ui->_Edit == nullptr)
        return 0;
    bool ok = false;
    const int code = _Ui->_Edit->GetTextOnEdit().toInt(&ok, 10);
    return ok ? code : 0;
}
