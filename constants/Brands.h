#pragma once

// The four brands of the catalogue's products, and which brands the add-items panel offers
// under each brand selection. NO_IP_ADDRESS_TEXT is the add and modify devices panel's
// stand-in for an empty address.

#include <QList>
#include <QMap>
#include <QString>

inline const QString BRAND_NAME_PELLANDRO = QStringLiteral("Pellandro");
inline const QString BRAND_NAME_JXO = QStringLiteral("JXO");
inline const QString BRAND_NAME_VARKEL = QStringLiteral("Varkel");
inline const QString BRAND_NAME_LORVINTE = QStringLiteral("Lorvinte");

inline const QString NO_IP_ADDRESS_TEXT = QStringLiteral("0.0.0.0");

constexpr quint16 BRAND_ID_PELLANDRO = 0;
constexpr quint16 BRAND_ID_JXO = 64;
constexpr quint16 BRAND_ID_VARKEL = 128;
constexpr quint16 BRAND_ID_LORVINTE = 81;

// Brand selection -> brand ids whose products are offered, in offer order.
inline const QMap<quint16, QList<quint16>> BRAND_FILTER_MAP = {
    {BRAND_ID_LORVINTE, {BRAND_ID_JXO, BRAND_ID_LORVINTE}},
    {BRAND_ID_PELLANDRO, {BRAND_ID_PELLANDRO, BRAND_ID_JXO, BRAND_ID_VARKEL}},
};
