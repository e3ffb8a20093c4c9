#include "device_data_object/controller/EqDataObjectController.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

using vktest::CExpectAssert;

namespace
{
CFilter Bell(double gain)
{
    CFilter f;
    f.SetFilterType(1);
    f.SetFilterFrequency(250);
    f.SetFilterGain(gain);
    return f;
}

CEqDataObjController Make(unsigned long per_bank, unsigned long banks)
{
    return CEqDataObjController(EQUALIZER_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                CEqDataObjModel(per_bank, banks, 0, 72.9, -40, 10, 0, 0, 1, 2));
}
}

TEST(EqDataObjectTest, BudgetBankTextsAndLimits)
{
    auto single = Make(12, 1);
    EXPECT_EQ(single.GetMaxBQuadResources(), 12u);
    EXPECT_EQ(single.GetEqualizer().GetMaxBQuad(), 12u);
    EXPECT_EQ(single.GetBankMD5Crc(0), QString());
    EXPECT_EQ(single.GetMaxUserEqDelayMs(), 72.9);

    auto two = Make(8, 2);
    EXPECT_EQ(two.GetMaxBQuadResources(), 16u);
    two.SetBankMD5Crc(QStringLiteral("ABC"), 1);
    EXPECT_EQ(two.GetBankMD5Crc(1), QStringLiteral("ABC"));

    // A later bank count changes neither the texts nor the budget.
    single.SetBankNumber(3);
    EXPECT_EQ(single.GetEqualizer().GetMaxBQuad(), 12u);
    {
        CExpectAssert expect("bank_id < _MD5_CRC_Bank_Eq_Sent.count()");
        EXPECT_EQ(single.GetBankMD5Crc(1), QString());
    }
    {
        CExpectAssert expect("bank_id >= 0");
        single.SetBankMD5Crc(QStringLiteral("x"), -1);
    }

    CEqDataObjController empty(EQUALIZER_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT);
    EXPECT_EQ(empty.GetBankNumber(), 0u);
    EXPECT_EQ(empty.GetEqualizer().GetMaxBQuad(), 0u);
}

TEST(EqDataObjectTest, FiltersResetAndDocument)
{
    auto eq = Make(2, 1);
    eq.SetFilters({Bell(1), Bell(2), Bell(3), Bell(4)}, false);
    eq.SetFilters({Bell(5), Bell(6)}, false);
    EXPECT_EQ(eq.GetEqualizer().NumFilters(), 2);
    eq.SetFilters({Bell(7)}, true);
    EXPECT_EQ(eq.GetEqualizer().NumFilters(), 3);

    eq.ResetValueToDefault();
    EXPECT_EQ(eq.GetEqualizer().NumFilters(), 3);
    EXPECT_EQ(eq.GetMaxBQuadResources(), 0u);
    EXPECT_EQ(eq.GetBankMD5Crc(0), QString());

    // Saved and read into a fresh object of a model large enough; view settings are not kept.
    eq.SetShowPhase(true);
    QJsonObject saved;
    eq.SaveData(saved);
    ASSERT_TRUE(saved.contains("eq"));
    auto big = Make(4, 1);
    big.ReadData(saved);
    ASSERT_EQ(big.GetEqualizer().NumFilters(), 3);
    EXPECT_EQ(big.GetEqualizer().GetFilters().at(2).GetFilterGain(), 7);
    EXPECT_FALSE(big.GetEqualizer().GetShowPhase());

    // A document over the budget leaves the equaliser as it was; a budget of 0 takes anything.
    auto small = Make(2, 1);
    small.SetFilters({Bell(9)}, false);
    small.ReadData(saved);
    EXPECT_EQ(small.GetEqualizer().NumFilters(), 1);
    CEqDataObjController unlimited(EQUALIZER_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT);
    unlimited.ReadData(saved);
    EXPECT_EQ(unlimited.GetEqualizer().NumFilters(), 3);

    // A project document with an impossible value leaves the equaliser as it was.
    QJsonObject damaged = saved;
    QJsonObject inner = damaged.value("eq").toObject();
    inner.insert("dly", -1.0);
    damaged.insert("eq", inner);
    unlimited.ReadData(damaged);
    EXPECT_EQ(unlimited.GetEqualizer().NumFilters(), 3);
    EXPECT_EQ(unlimited.GetEqualizer().GetDelayMs(), 0.0);

    CExpectAssert expect("false");
    EXPECT_EQ(eq.GetObjectValue(), 0.0);
}
