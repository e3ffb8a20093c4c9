#include "main/src/controller/OscHelper.h"
#include "main/src/controller/OscLibloHelper.h"

#include <lo/lo.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Builds a message through liblo and hands its arguments to the record the way a method
// callback receives them.
OSC_ITEM FromMessage(const char* path, lo_message message)
{
    const char* types = lo_message_get_types(message);
    lo_arg** argv = lo_message_get_argv(message);
    const int argc = lo_message_get_argc(message);
    return OSC_ITEM(path, types, argv, argc);
}
}

TEST(OscItemTest, TypedSlotsAndCuts)
{
    lo_message m = lo_message_new();
    lo_message_add_int32(m, -7);
    lo_message_add_float(m, 1.5f);
    lo_message_add_string(m, std::string(100, 's').c_str());
    lo_message_add_symbol(m, "symbol10ch");
    lo_message_add_true(m);
    lo_message_add_double(m, 2.25);
    const OSC_ITEM item = FromMessage("/varkelnet/main/mute", m);
    lo_message_free(m);

    EXPECT_STREQ(item.path, "/varkelnet/main/mute");
    EXPECT_STREQ(item.types, "ifsSTd");
    EXPECT_EQ(item.argc, 6);
    EXPECT_EQ(item.args[0].i, -7);
    EXPECT_EQ(item.args[1].f, 1.5f);
    EXPECT_EQ(std::strlen(item.args[2].s), 63u);
    EXPECT_STREQ(item.args[3].s, "symbol1");
    for (unsigned char b : item.args[4].raw)
        EXPECT_EQ(b, 0); // "T" carries no content
    EXPECT_EQ(item.args[5].d, 2.25);
    EXPECT_EQ(item.marker, 1);

    const OSC_ITEM copy(item);
    EXPECT_TRUE(copy.HasSameSignature(item));
    EXPECT_EQ(copy.args[5].d, 2.25);
    EXPECT_EQ(std::strlen(copy.args[2].s), 63u);
}

TEST(OscItemTest, SignatureIgnoresValuesButNotTags)
{
    lo_message a = lo_message_new();
    lo_message_add_float(a, 1.0f);
    lo_message b = lo_message_new();
    lo_message_add_float(b, 2.0f);
    lo_message d = lo_message_new();
    lo_message_add_double(d, 1.0);
    lo_message none1 = lo_message_new();
    lo_message none2 = lo_message_new();
    const OSC_ITEM ia = FromMessage("/x/gain", a), ib = FromMessage("/x/gain", b), id = FromMessage("/x/gain", d);
    const OSC_ITEM n1 = FromMessage("/x/mute", none1), n2 = FromMessage("/x/mute", none2);
    for (lo_message m : {a, b, d, none1, none2})
        lo_message_free(m);
    EXPECT_TRUE(ia.HasSameSignature(ib));
    EXPECT_FALSE(ia.HasSameSignature(id));
    EXPECT_TRUE(n1.HasSameSignature(n2));
    EXPECT_STREQ(n1.types, "");
    EXPECT_EQ(n1.argc, 0);
    EXPECT_FALSE(n1.HasSameSignature(ia));
}

TEST(OscItemTest, LongPathAndTooManyArgumentsStayInsideTheRecord)
{
    lo_message m = lo_message_new();
    for (int i = 0; i < 40; ++i)
        lo_message_add_int32(m, i);
    const std::string long_path = "/" + std::string(2000, 'p');
    const OSC_ITEM item = FromMessage(long_path.c_str(), m);
    lo_message_free(m);
    EXPECT_EQ(std::strlen(item.path), 1023u);
    EXPECT_EQ(std::strlen(item.types), 31u);
    EXPECT_EQ(item.argc, 31);
    EXPECT_EQ(item.args[30].i, 30);

    OSC_ITEM reset(item);
    reset.Reset(false);
    EXPECT_EQ(reset.argc, 31); // the marker protects it
    reset.Reset(true);
    EXPECT_EQ(reset.argc, 0);
    EXPECT_STREQ(reset.path, "");
}

TEST(OscHelperTest, PathsAndFeasibleMessages)
{
    QString path;
    OscHelper::GetMainPath(path);
    EXPECT_EQ(path, QStringLiteral("/varkelnet/main"));
    OscHelper::GetGroupPath(path, QStringLiteral("Front Fill"));
    EXPECT_EQ(path, QStringLiteral("/varkelnet/group/Front Fill"));
    OscHelper::MakeFinalPath(path, {}, false);
    EXPECT_EQ(path, QStringLiteral("/"));
    OscHelper::MakeFinalPath(path, {}, true);
    EXPECT_EQ(path, QStringLiteral("/varkelnet"));

    OscHelper::GetGroupPath(path, QStringLiteral("Front Fill"));
    QList<OSC_FEASIBLE_MESSAGES> list;
    OSC_FEASIBLE_MESSAGES::SetAndAddOscCommandToList(
        list, OSC_FEASIBLE_MESSAGES::OSC_GROUP_CONTEXT, 4, AUDIO_SPEAKER_GROUPAGE, -1, SYNOPTIC_ITEM_TYPE::UNDEF, -1,
        path, QStringLiteral("Front Fill"), QStringLiteral("gain"), OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].full_path, QStringLiteral("/varkelnet/group/Front_Fill/gain"));
    EXPECT_EQ(list[0].base_path, QStringLiteral("/varkelnet/group/Front Fill"));
    EXPECT_EQ(list[0].name, QStringLiteral("Front Fill"));
}

TEST(OscHelperTest, EscapingAndMatching)
{
    char out[8];
    OscHelper::SkipSquareBracketsSpecialChar("ab[c]", out, sizeof(out));
    EXPECT_STREQ(out, "ab[[]c");

    QString spk;
    OscHelper::GetItemPath(spk, QStringLiteral("Spk [2]"));
    const OSC_FEASIBLE_MESSAGES mute(OSC_FEASIBLE_MESSAGES::OSC_ITEM_CONTEXT, -1, GROUPAGE_UNDEF, 3,
                                     SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM, -1, spk, QStringLiteral("Spk [2]"),
                                     QStringLiteral("mute"), OSC_FEASIBLE_MESSAGES::OSC_INPUT_COMMAND_MESSAGE);
    const QByteArray concrete = mute.full_path.toUtf8();
    EXPECT_EQ(concrete, QByteArray("/varkelnet/item/Spk_[2]/mute"));

    struct Case
    {
        const char* address;
        bool matches;
    };
    const Case cases[] = {
        {"/varkelnet/item/Spk_[2]/mute", true},  {"/varkelnet/item/Spk_[12]/mute", false},
        {"/varkelnet/item/Spk [2]/mute", false}, {"/varkelnet/ITEM/Spk_[2]/mute", false},
        {"/varkelnet/item/*/mute", true},        {"/varkelnet/item/Spk_?2?/mute", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OscHelper::IsPathMatching(concrete.constData(), c.address), c.matches) << c.address;

    EXPECT_TRUE(
        OscHelper::IsPathMatching("/varkelnet/group/Front_Fill/mute", "/varkelnet/group/{Front_Fill,Delay_Ring}/mute"));
    EXPECT_TRUE(
        OscHelper::IsPathMatching("/varkelnet/group/Delay_Ring/mute", "/varkelnet/group/{Front_Fill,Delay_Ring}/mute"));

    char text[] = "a b  c";
    OscHelper::ReplacesSpaces(text, '_');
    EXPECT_STREQ(text, "a_b__c");
}
