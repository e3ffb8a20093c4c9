#pragma once

#include <QString>

// The application's version in the text forms shown in the title, the about panel and the
// start-up log, and the development number the auto-updater compares.
class CVersioning
{
public:
    static CVersioning* GetInstance();

    QString GetVersionInfo(bool with_name, bool with_date, bool with_marker) const;
    int GetDevelopmentVersionUID() const;

private:
    CVersioning() = default;
    CVersioning(const CVersioning&) = delete;
    CVersioning& operator=(const CVersioning&) = delete;
};
