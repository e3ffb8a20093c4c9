#include "constants/BrandFilter.h"

#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

TEST(BrandFilter, SelectionsOfferTheirBrandsInOrder)
{
    EXPECT_EQ(GetBrandFilter(0), (QList<quint16>{0, 64, 128}));
    EXPECT_EQ(GetBrandFilter(81), (QList<quint16>{64, 81}));

    // JXO products appear under both selections; the others under one only.
    struct Case
    {
        quint16 selection;
        quint16 brand;
        bool offered;
    };
    const Case cases[] = {{0, 0, true},   {0, 64, true},  {0, 128, true}, {0, 81, false},
                          {81, 64, true}, {81, 81, true}, {81, 0, false}, {81, 128, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsBrandOffered(c.selection, c.brand), c.offered) << c.selection << " " << c.brand;
}

TEST(BrandFilter, BrandsThatAreNoSelectionOfferNothingAndReport)
{
    for (quint16 selection : {quint16(64), quint16(128), quint16(1), quint16(0xFFFF)})
    {
        vktest::CExpectAssert expect("BRAND_FILTER_MAP.contains(brand_id)");
        EXPECT_TRUE(GetBrandFilter(selection).isEmpty()) << selection;
        EXPECT_FALSE(IsBrandOffered(selection, selection)) << selection;
    }
}
