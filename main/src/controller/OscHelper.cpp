#include "main/src/controller/OscHelper.h"

#include "common/utils/DbgAssert.h"

#include <lo/lo_lowlevel.h>

#include <vector>

OSC_FEASIBLE_MESSAGES::OSC_FEASIBLE_MESSAGES(OSC_CONTEXT context_, int group_uid_, GROUPAGE_ITEM_TYPE group_type_,
                                             int item_uid_, SYNOPTIC_ITEM_TYPE item_type_, int block_id_,
                                             const QString& base_path_, const QString& name_, const QString& method_,
                                             OSC_MESSAGE_TYPE message_type_)
    : context(context_), group_uid(group_uid_), group_type(group_type_), item_uid(item_uid_), item_type(item_type_),
      block_id(block_id_), base_path(base_path_), name(name_), method(method_), message_type(message_type_)
{
    full_path = base_path + QLatin1Char('/') + method;
    OscHelper::ReplacesSpaces(full_path, QLatin1Char('_'));
}

void OSC_FEASIBLE_MESSAGES::SetAndAddOscCommandToList(QList<OSC_FEASIBLE_MESSAGES>& list, OSC_CONTEXT context,
                                                      int group_uid, GROUPAGE_ITEM_TYPE group_type, int item_uid,
                                                      SYNOPTIC_ITEM_TYPE item_type, int block_id,
                                                      const QString& base_path, const QString& name,
                                                      const QString& method, OSC_MESSAGE_TYPE message_type)
{
    list.append(OSC_FEASIBLE_MESSAGES(context, group_uid, group_type, item_uid, item_type, block_id, base_path, name,
                                      method, message_type));
}

namespace OscHelper
{
void MakeFinalPath(QString& out, QStringList segments, bool with_prefix)
{
    out.clear();
    if (with_prefix)
        segments.prepend(OSC_PREFIX);
    out = QLatin1Char('/') + segments.join(QLatin1Char('/'));
}

void GetMainPath(QString& out)
{
    MakeFinalPath(out, QStringList{OSC_MAIN_SEGMENT}, true);
}

void GetGroupPath(QString& out, const QString& group_name)
{
    MakeFinalPath(out, QStringList{OSC_GROUP_SEGMENT, group_name}, true);
}

void GetItemPath(QString& out, const QString& item_name)
{
    MakeFinalPath(out, QStringList{OSC_ITEM_SEGMENT, item_name}, true);
}

void ReplacesSpaces(char* original_string, char replacement)
{
    if (original_string == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "original_string != nullptr");
        return;
    }
    for (char* p = original_string; *p != '\0'; ++p)
    {
        if (*p == ' ')
            *p = replacement;
    }
}

void ReplacesSpaces(QString& original_string, QChar replacement)
{
    original_string.replace(QLatin1Char(' '), replacement, Qt::CaseSensitive);
}

void SkipSquareBracketsSpecialChar(const char* original_string, char* final_string, int size)
{
    if (original_string == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "original_string != nullptr");
        return;
    }
    if (final_string == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "final_string != nullptr");
        return;
    }
    if (size <= 0)
        return;
    int o = 0;
    for (const char* p = original_string; *p != '\0'; ++p)
    {
        if (*p == '[' || *p == ']')
        {
            if (o >= size - 3)
                break;
            final_string[o++] = '[';
            final_string[o++] = *p;
            final_string[o++] = ']';
        }
        else
        {
            if (o >= size - 1)
                break;
            final_string[o++] = *p;
        }
    }
    final_string[o] = '\0';
}

bool IsPathMatching(const char* path, const char* str_container)
{
    if (str_container == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "str_container != nullptr");
        return false;
    }
    if (path == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "original_string != nullptr");
        return false;
    }
    char escaped[OSC_MATCH_BUFFER_SIZE];
    SkipSquareBracketsSpecialChar(str_container, escaped, OSC_MATCH_BUFFER_SIZE);
    return lo_pattern_match(path, escaped) != 0;
}
}
