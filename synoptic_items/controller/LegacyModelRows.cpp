#include "synoptic_items/controller/LegacyModelRows.h"

namespace LegacyModelRows
{
CStatusDataObjModel Status(int max, const QStringList& aliases)
{
    return CStatusDataObjModel(0, 0, max, aliases);
}

CFirmwareDetailDataObjModel FirmwareDetails()
{
    return CFirmwareDetailDataObjModel(QStringLiteral("PRODUCT"), 16, QStringLiteral("Unknown"), 10);
}

CRealDataObjModel InputMeter()
{
    return CRealDataObjModel(F(-180.8f), 24.0, F(-180.8f), F(-0.1f), 24.0, QStringLiteral("dB"));
}

CRealDataObjModel WayMeter()
{
    return CRealDataObjModel(F(-204.8f), 0.0, F(-204.8f), F(-0.1f), 0.0, QStringLiteral("dB"));
}

CRealDataObjModel GainReduction()
{
    return CRealDataObjModel(0.0, 0.0, F(-102.2f), F(-0.2f), 0.0, QStringLiteral("dB"));
}

CRealDataObjModel Temperature(double maximum)
{
    return CRealDataObjModel(0.0, -40.0, maximum, 1.0, -40.0, QString(QChar(0x2103)));
}
}
