#pragma once

// Members of the parameter-status records that the cloud manager buffers as compact JSON text,
// and the web addresses that the cloud views show.

#include <QString>

inline const QString RANGE_MIN_KEY = QStringLiteral("range_min");
inline const QString RANGE_MAX_KEY = QStringLiteral("range_max");
inline const QString STATE_KEY = QStringLiteral("state");
inline const QString ARRAY_STATE_KEY = QStringLiteral("array_state");

// Deployment addresses of the maker's web site and mailbox. No value is known for this build,
// so they are empty: a view that would show or open one says that it is not configured.
inline const QString ACCOUNT_REGISTRATION_PAGE_ADDRESS = QString();
inline const QString PRIVACY_STATEMENT_PAGE_ADDRESS = QString();
inline const QString SUPPORT_EMAIL_ADDRESS = QString();
