#pragma once

#include <QString>

// File names built from outside text (device names, project contents, archive entries) reduced
// to a plain name that cannot leave its folder, and the check that a path stays in its folder.
namespace SafeFileName
{
// Keeps letters, digits, blanks, '-', '_', '.', '(' and ')' of the text, replaces any other
// character by '_', trims blanks and leading dots, and cuts the result to max_length
// characters. An empty result gives the fallback.
QString FromText(const QString& text, const QString& fallback, int max_length = 64);
// Whether the path, made absolute and cleaned, lies inside the folder (made absolute too).
bool IsInsideFolder(const QString& path, const QString& folder);
}
