// The word tables and number columns of the RAID-group/LU list, from the
// tables of the file's three forms: the cases the list tests do not reach.
#include <gtest/gtest.h>

#include <string>

#include "features/configfiles/RGListWords.h"

namespace {

using rglist::Form;

TEST(RGListWordsTest, FreeCapacityInThirteenColumns) {
    EXPECT_EQ(rglist::freeCapacity(0, 0), "            0");
    EXPECT_EQ(rglist::freeCapacity(0, 4294967295u), "   4294967295");
    // 2^32 + 5 = 4294967301: 4294 and 967301.
    EXPECT_EQ(rglist::freeCapacity(1, 5), "   4294967301");
    // A millions part of more than 7 digits widens the column.
    EXPECT_EQ(rglist::freeCapacity(0xFFFFFFFFu, 0xFFFFFFFFu), "18446744073709551615");
    // The remainder keeps its leading zeros.
    EXPECT_EQ(rglist::freeCapacity(1, 705045049u), "   5000012345");
}

TEST(RGListWordsTest, WordsOutsideTheTables) {
    // Drive states past index 8 and negative ones have no word.
    EXPECT_STREQ(rglist::driveStatusWord(Form::kQV600, 18, 0), "Unknown");
    EXPECT_STREQ(rglist::driveStatusWord(Form::kQV700, -1, 0), "Unknown");
    EXPECT_STREQ(rglist::driveStatusWord(Form::kQV700, 17, 2), "Detached");
    EXPECT_STREQ(rglist::driveStatusWord(Form::kRE500, 8, 2), "Recon.");
    EXPECT_STREQ(rglist::driveStatusWord(Form::kQV600, 2, 2), "");
    // Levels and capacities by form.
    EXPECT_STREQ(rglist::raidLevelWord(Form::kRE500, 3), "3  ");
    EXPECT_STREQ(rglist::raidLevelWord(Form::kQV600, 3), "-  ");
    EXPECT_STREQ(rglist::raidLevelWord(Form::kQV700, 6), "6  ");
    EXPECT_STREQ(rglist::raidLevelWord(Form::kQV700, 193), "-  ");
    EXPECT_STREQ(rglist::driveCapacityWord(Form::kQV600, 2048), "--");
    EXPECT_STREQ(rglist::driveCapacityWord(Form::kQV700, 2048), "500GB");
    EXPECT_STREQ(rglist::driveCapacityWord(Form::kRE500, 3), "--");
    EXPECT_STREQ(rglist::partsWord(0xFF), "Alarm");
}

TEST(RGListWordsTest, CacheWords) {
    struct Case {
        Form form;
        int option;
        int condition;
        const char *capacity;
        const char *status;
    };
    const Case cases[] = {
        {Form::kRE500, 0, 0, "8", "Normal"},
        {Form::kRE500, 6, 0, "---", "---"},  // no RE500 word for code 6
        {Form::kQV600, 6, 1, "1024", "Detached"},
        {Form::kQV600, 2, 0, "---", "---"},  // no QV600 word for code 2
        {Form::kQV600, 7, 0, "-- ", "Normal"},
        {Form::kQV600, 99, 3, "None", "Nothing"},  // not installed wins
        {Form::kQV600, 4, 2, "256", "---"},        // a condition without a word
    };
    for (const Case &c : cases) {
        std::string capacity, status;
        rglist::cacheWords(c.form, CacheStatus{c.option, c.condition}, &capacity, &status);
        EXPECT_EQ(capacity, c.capacity) << c.option << "/" << c.condition;
        EXPECT_EQ(status, c.status) << c.option << "/" << c.condition;
    }
}

TEST(RGListWordsTest, LuCapacityInMegabytesBelowOneGigabyte) {
    const rglist::LuCapacity mb = rglist::luCapacity(2097151);  // just below 1 GB
    EXPECT_EQ(mb.whole, 1023u);
    EXPECT_EQ(mb.tenths, 9u);
    EXPECT_STREQ(mb.unit, "MB");
    const rglist::LuCapacity gb = rglist::luCapacity(3 * 2097152 / 2);  // 1.5 GB
    EXPECT_EQ(gb.whole, 1u);
    EXPECT_EQ(gb.tenths, 5u);
    EXPECT_STREQ(gb.unit, "GB");
}

}  // namespace

namespace {

// The parts list's words where the tables end and where its rules give none.
TEST(RGListWordsTest, PartsListWords) {
    EXPECT_STREQ(rglist::partsWord(-1), "Alarm");  // a 0xFF byte
    EXPECT_STREQ(rglist::partsWarningWord(6), "Warning");
    EXPECT_STREQ(rglist::partsWarningWord(4), "---");
    EXPECT_STREQ(rglist::partsWarningWord(7), "Detached");
    EXPECT_STREQ(rglist::partsWarningWord(-1), "Detached");
    EXPECT_STREQ(rglist::partsControllerWord(0xC3), "Reconst");
    EXPECT_STREQ(rglist::partsControllerWord(0xE0), "Detached");
    EXPECT_STREQ(rglist::partsControllerWord(0x20), "------");
    EXPECT_STREQ(rglist::remotePathWord(3), "Diagnosing");
    EXPECT_STREQ(rglist::remotePathWord(4), "---");
    EXPECT_STREQ(rglist::portName(1, 3), "1D");
    EXPECT_STREQ(rglist::portName(2, 0), "--");
    EXPECT_STREQ(rglist::cardTypeWord(0xFF), "---");
    EXPECT_STREQ(rglist::cardTypeWord(3), "Fibre Channel Card");
    EXPECT_STREQ(rglist::cardStateWord(3), "Alarm");
    EXPECT_STREQ(rglist::partsUnitTypeWord(2), "AT");

    struct Case {
        int option, condition;
        const char *capacity, *status;
    } cases[] = {{5, 0, "512", "Normal"},     {8, 1, "2048", "Detached"}, {7, 0, "-- ", "Normal"},
                 {6, 3, "---", "Nothing"},    {6, 2, "1024", "---"},      {9, 0, "---", "---"},
                 {2, 1, "---", "---"}};
    for (const Case &c : cases) {
        std::string capacity, status;
        rglist::partsCacheWords(CacheStatus{c.option, c.condition}, &capacity, &status);
        EXPECT_EQ(capacity, c.capacity) << c.option << "/" << c.condition;
        EXPECT_EQ(status, c.status) << c.option << "/" << c.condition;
    }
}

}  // namespace
