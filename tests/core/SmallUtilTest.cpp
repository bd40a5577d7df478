/*
 * Pins three small helpers to exact values: MD5 hex digests of UTF-8 text, the extension taken
 * from a file path, and Result's codes and text form.
 */
#include "common/CryptoUtil.h"
#include "common/FileUtil.h"
#include "common/Result.h"

#include <QVariantMap>
#include <gtest/gtest.h>

// The empty-string and "hello" digests are the well-known MD5 values, which fixes the output as
// lowercase hex.
TEST(CryptoUtil, Md5OfUtf8Text)
{
    EXPECT_EQ(CryptoUtil::generateMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptoUtil::generateMd5("hello"), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(CryptoUtil::generateMd5("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

// Only a dot in the last path segment counts: notes.d/readme gives none, a trailing dot gives
// empty, and a leading dot's suffix is returned whole.
TEST(FileUtil, GetFileExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        { "photo.JPG", "JPG" },
        { "archive.tar.gz", "gz" },
        { "README", "" },
        { "name.", "" },
        { ".hidden", "hidden" },
        { "/a/b/c.mp3", "mp3" },
        { "notes.d/readme", "" },
        { "", "" },
    };
    for (const auto& [name, ext] : cases)
        EXPECT_EQ(FileUtil::getFileExtension(name), QString(ext)) << name;
}

// success uses code 0 and error code 1; data with no value prints as null and a map prints as
// compact JSON.
TEST(Result, SuccessErrorAndText)
{
    const Result ok = Result::success();
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.message, "");
    EXPECT_EQ(ok.toString(), "Result{code: 0, message: , data: null}");
    EXPECT_EQ(Result::success(5).toString(), "Result{code: 0, message: , data: 5}");
    EXPECT_EQ(Result::success(QVariantMap { { "id", 1 } }).toString(), "Result{code: 0, message: , data: {\"id\":1}}");

    const Result err = Result::error("卡片不存在");
    EXPECT_EQ(err.code, 1);
    EXPECT_FALSE(err.ok());
    EXPECT_FALSE(err.data.isValid());
    EXPECT_EQ(err.toString(), "Result{code: 1, message: 卡片不存在, data: null}");
}
