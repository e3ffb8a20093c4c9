#include "main/src/view/PanelAboutView.h"

#include "common/res/src/PanelAssertView.h"
#include "common/utils/ApplicationAppearanceHelper.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/Versioning.h"
#include "common/utils/WidgetUtility.h"
#include "main/src/view/PanelAboutForm.h"

#include <QDir>
#include <QFile>

CPanelAboutView::CPanelAboutView(QWidget* parent)
    : QWidget(parent), _Third_Parts_License_Folder(LicenseFolder()), _Third_Parts_License_Filter(LicenseFilter())
{
    _Ui = CWidgetUtility::GetInstance()->CreateUi<Ui::CPanelAboutView>(this);
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    // A long licence scrolls: the label becomes the scroll area's contents.
    _Ui->_Abt_Open_Source_Module_License_Value->setTextFormat(Qt::PlainText);
    _Ui->_Abt_Open_Source_Module_License_Value->setWordWrap(true);
    _Ui->_Abt_Open_Source_Module_License_ScrollArea->setWidget(_Ui->_Abt_Open_Source_Module_License_Value);
    _Ui->scrollAreaWidgetContents = nullptr;
}

CPanelAboutView::~CPanelAboutView() = default;

QString CPanelAboutView::LicenseFolder()
{
    return QStringLiteral(":/third_parts_license/third_parts_license/");
}

QString CPanelAboutView::LicenseFilter()
{
    return QStringLiteral("*.LICENSE.txt");
}

void CPanelAboutView::Initialize()
{
    ManageSignalsToSlotsConnections();
    ManageThirdPartLicenseListFill();
    ManageTabHeaderObjectCreation();
    if (!_Ui.isNull())
        _Ui->_Abt_Version_Value->setText(CVersioning::GetInstance()->GetVersionInfo(false, true, false));
    if (!_Ui.isNull())
        _Ui->_Abt_Open_Source_Modules_TabHeader->SetButtonChecked(true, 0);
    ManageTabHeaderClick(0);
    InitializeEmailLabel();
}

void CPanelAboutView::ManageSignalsToSlotsConnections()
{
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    connect(_Ui->_Abt_Open_Source_Modules_TabHeader, SIGNAL(NotifyButtonClickChanged(int)), this,
            SLOT(ManageTabHeaderClick(int)));
    connect(_Ui->_Export_Dbg_Info, SIGNAL(clicked(bool)), this, SLOT(ManageActionExportDebugInformation()));
}

void CPanelAboutView::ManageThirdPartLicenseListFill()
{
    const QDir folder(_Third_Parts_License_Folder);
    _Third_Parts_License_List =
        folder.entryInfoList(QStringList{_Third_Parts_License_Filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    CASSERT(!_Third_Parts_License_List.isEmpty());
}

void CPanelAboutView::ManageTabHeaderObjectCreation()
{
    CASSERT_OR(!_Third_Parts_License_List.isEmpty())
    {
        return;
    }
    for (int i = 0; i < _Third_Parts_License_List.size(); ++i)
        ManageSingleTabHeaderCreation(_Third_Parts_License_List.at(i), i);
}

void CPanelAboutView::ManageSingleTabHeaderCreation(QFileInfo const& file, int const& index)
{
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    // The name up to the first dot: "libusb" for "libusb.LICENSE.txt".
    const QString text = file.fileName().section(QLatin1Char('.'), 0, 0);
    _Ui->_Abt_Open_Source_Modules_TabHeader->AddTabButton(index, &text, nullptr);
}

void CPanelAboutView::ManageTabHeaderClick(int const& page_id)
{
    CASSERT_OR(!_Third_Parts_License_List.isEmpty())
    {
        return;
    }
    if (page_id < 0 || page_id >= _Third_Parts_License_List.size())
        return;
    ManageSingleThirdPartsLicenseLoading(_Third_Parts_License_List.at(page_id));
}

void CPanelAboutView::ManageSingleThirdPartsLicenseLoading(QFileInfo const& file_info)
{
    QFile file(file_info.filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    _Ui->_Abt_Open_Source_Module_License_Value->setText(text);
}

void CPanelAboutView::ManageActionExportDebugInformation()
{
    CPanelAssertView::ExportDebugInformation(QStringList());
}

void CPanelAboutView::InitializeEmailLabel()
{
    CASSERT_OR(_Ui != NULL)
    {
        return;
    }
    CStaticLabel* label = _Ui->_Email_Value;
    const QString address = CPanelAssertView::SupportAddress();
    if (address.isEmpty())
    {
        // The address is deployment configuration; without one there is no link to offer.
        label->setTextFormat(Qt::PlainText);
        label->setText(tr("(not configured)"));
        return;
    }
    const QColor color =
        CApplicationAppearanceHelper::GetInstance()->GetStyleSheetColor(QStringLiteral("var(font_general)"));
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                   Qt::LinksAccessibleByKeyboard);
    label->setText(CPanelAssertView::MailLink(address, color));
}
