#pragma once

#include "items/model/SynopticItemTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

// One OSC address that the open project offers, with what it addresses and its method.
struct OSC_FEASIBLE_MESSAGES
{
    enum OSC_CONTEXT : int32_t
    {
        OSC_MAIN_CONTEXT = 0,
        OSC_GROUP_CONTEXT = 1,
        OSC_ITEM_CONTEXT = 2
    };
    enum OSC_MESSAGE_TYPE : int32_t
    {
        OSC_EXPORT_SWITCH_MESSAGE = 0,
        OSC_INPUT_COMMAND_MESSAGE = 1,
        OSC_REALTIME_OUTPUT_MESSAGE = 2
    };

    OSC_FEASIBLE_MESSAGES(OSC_CONTEXT context, int group_uid, GROUPAGE_ITEM_TYPE group_type, int item_uid,
                          SYNOPTIC_ITEM_TYPE item_type, int block_id, const QString& base_path, const QString& name,
                          const QString& method, OSC_MESSAGE_TYPE message_type);

    static void SetAndAddOscCommandToList(QList<OSC_FEASIBLE_MESSAGES>& list, OSC_CONTEXT context, int group_uid,
                                          GROUPAGE_ITEM_TYPE group_type, int item_uid, SYNOPTIC_ITEM_TYPE item_type,
                                          int block_id, const QString& base_path, const QString& name,
                                          const QString& method, OSC_MESSAGE_TYPE message_type);

    OSC_CONTEXT context;
    int group_uid;
    GROUPAGE_ITEM_TYPE group_type;
    int item_uid;
    SYNOPTIC_ITEM_TYPE item_type;
    int block_id;
    // Base path, "/", method, every space turned into "_".
    QString full_path;
    QString base_path;
    QString name;
    QString method;
    OSC_MESSAGE_TYPE message_type;
};

// Address grammar of the OSC interface: /varkelnet/{main | group/GROUP | item/DEVICE[/CHANNEL]}/METHOD.
namespace OscHelper
{
inline const QString OSC_PREFIX = QStringLiteral("varkelnet");
inline const QString OSC_MAIN_SEGMENT = QStringLiteral("main");
inline const QString OSC_GROUP_SEGMENT = QStringLiteral("group");
inline const QString OSC_ITEM_SEGMENT = QStringLiteral("item");
// Size of the buffer a received address is escaped into before matching.
inline constexpr int OSC_MATCH_BUFFER_SIZE = 1024;

void MakeFinalPath(QString& out, QStringList segments, bool with_prefix);
void GetMainPath(QString& out);
void GetGroupPath(QString& out, const QString& group_name);
void GetItemPath(QString& out, const QString& item_name);
void ReplacesSpaces(char* original_string, char replacement);
void ReplacesSpaces(QString& original_string, QChar replacement);
// Copies the source, writing "[" as "[[]" and "]" as "[]]", cut to fit the buffer with its NUL.
void SkipSquareBracketsSpecialChar(const char* original_string, char* final_string, int size);
// Whether a concrete path matches a received address read as an OSC address pattern, in which
// square brackets stand for themselves.
bool IsPathMatching(const char* path, const char* str_container);
}
