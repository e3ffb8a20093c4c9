#pragma once

// What the icon tests compare: the files compiled under ":/icons/", the icon tables of the
// resource collections, and the icon paths that the product's sources write.

#include "common/res/icon_render/IconTable.h"

#include <QMap>
#include <QStringList>
#include <QVector>

namespace vktest
{
// Names of the files compiled under ":/icons/" (both collections, when the test links both).
QStringList CompiledIconNames();

// The rows of the common and of the application icon tables, read from the source tree;
// fails the calling test on a table error.
QVector<CIconTable::ROW> IconTableRows();

// Every icon path written in the product's sources, as written (":/icons/a.png" or
// ":icons/a.png"), mapped to the files (relative to the source root) that write it. The tests
// folder, build trees and hidden folders are left out. name_filters select the files
// ("*.cpp", "*.qss", ...).
QMap<QString, QStringList> IconPathsInSources(const QStringList& name_filters);
}
