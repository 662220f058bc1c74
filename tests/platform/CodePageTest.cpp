#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, ChineseTextIsGbk)
{
    const QString text = QStringLiteral("实线");
    bool lossy = true;
    const QByteArray gbk = codepage::fromUnicode(text, &lossy);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(gbk, QByteArray("\xCA\xB5\xCF\xDF"));
    bool invalid = true;
    EXPECT_EQ(codepage::toUnicode(gbk, &invalid), text);
    EXPECT_FALSE(invalid);
}

TEST(CodePage, CharacterOutsideGbkBecomesQuestionMark)
{
    bool lossy = false;
    // A Hangul syllable and an emoji (a surrogate pair) are not in GBK.
    const QByteArray gbk = codepage::fromUnicode(QStringLiteral("a한b😀c"), &lossy);
    EXPECT_TRUE(lossy);
    EXPECT_EQ(gbk, QByteArray("a?b??c"));
}

TEST(CodePage, InvalidBytesDoNotCrash)
{
    struct Case { QByteArray bytes; QString expected; };
    const Case cases[] = {
        {QByteArray("\xFF"), QStringLiteral("?")},          // not a lead byte
        {QByteArray("ab\xCA"), QStringLiteral("ab?")},      // truncated double-byte character
        {QByteArray("\xCA\xB5x", 3), QStringLiteral("实x")},
        {QByteArray(), QString()},
    };
    for (const Case &c : cases) {
        bool invalid = false;
        EXPECT_EQ(codepage::toUnicode(c.bytes, &invalid), c.expected) << c.bytes.toHex().constData();
    }
}
