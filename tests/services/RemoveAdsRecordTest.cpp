/*
 * Checks the record holding the remove-ads flag: how it reads and writes its JSON, when it counts
 * as changed, and how it merges a cloud copy. Loading, setting and importing follow different
 * rules, and the tests keep them apart.
 */
#include <gtest/gtest.h>

#include "services/ads/RemoveAdsRecord.h"

namespace {

TEST(RemoveAdsRecord, TheRecordReadsAndWritesItsOneFlag) {
    // Empty text, broken JSON, a missing field and a value of the wrong type all read as false, so
    // damaged data leaves ads on instead of failing.
    const std::pair<const char*, bool> cases[] = {
        {"", false},         {"{\"isRemoveAds\":true}", true},     {"{\"isRemoveAds\":false}", false},
        {"not json", false}, {"{\"isRemoveAds\":\"yes\"}", false}, {"{}", false}};
    for (const auto& [text, flag] : cases) {
        RemoveAdsRecord record;
        record.SetData(text);
        EXPECT_EQ(record.IsRemovedAds(), flag) << text;
        // Loading is not a change, even when the text was unreadable and the default took its
        // place.
        EXPECT_FALSE(record.DataChanged()) << text;
        EXPECT_EQ(record.ExportData(), flag ? "{\"isRemoveAds\":true}" : "{\"isRemoveAds\":false}") << text;
        EXPECT_EQ(record.GetData().dump(), record.ExportData());
    }
    RemoveAdsRecord record;
    EXPECT_EQ(record.Key(), "GameAds");
    EXPECT_EQ(record.SaveKey(), "GameAds");
    EXPECT_EQ(record.GetDefaultData(), "{\"isRemoveAds\":false}");
}

TEST(RemoveAdsRecord, OnlyAChangedValueMarksTheRecordChanged) {
    RemoveAdsRecord record;
    // A new record already holds false, so setting false again changes nothing and asks for no
    // save.
    record.SetIsRemovedAds(false);
    EXPECT_FALSE(record.DataChanged());
    record.SetIsRemovedAds(true);
    EXPECT_TRUE(record.DataChanged());
    record.SetDataChanged(false);
    record.SetIsRemovedAds(true);
    EXPECT_FALSE(record.DataChanged());
}

TEST(RemoveAdsRecord, ACloudCopyTurnsAdsOffButNeverTakesABoughtFlagBack) {
    RemoveAdsRecord record;
    record.ImportData("{\"isRemoveAds\":true}");
    EXPECT_TRUE(record.IsRemovedAds());
    EXPECT_FALSE(record.DataChanged()) << "the import reaches the file with the next save";

    // An import can only raise the flag: true stays true whatever the copy says.
    record.ImportData(record.GetDefaultData());  // a cloud reset
    EXPECT_TRUE(record.IsRemovedAds());
    record.ImportData("{\"isRemoveAds\":false}");  // an older cloud copy chosen
    EXPECT_TRUE(record.IsRemovedAds());

    // Unlike an import of the same default text, this call does clear the flag.
    record.DefaultData();
    EXPECT_FALSE(record.IsRemovedAds());
}

}  // namespace
