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

// Plain texts take a shorter way than the converter; both must agree, also where
// a plain text meets a wide character or a zero byte.
TEST(CodePage, PlainAndMixedTextsConvertAlike)
{
    struct Case { QString text; QByteArray gbk; };
    const Case cases[] = {
        {QStringLiteral("0"), QByteArray("0")},
        {QStringLiteral("2024-03-01 12:00"), QByteArray("2024-03-01 12:00")},
        {QStringLiteral("~\x7F"), QByteArray("~\x7F")},
        {QStringLiteral("a实"), QByteArray("a\xCA\xB5")},
        {QStringLiteral("实a"), QByteArray("\xCA\xB5" "a")},
        {QString(), QByteArray()},
    };
    for (const Case &c : cases) {
        bool lossy = true;
        EXPECT_EQ(codepage::fromUnicode(c.text, &lossy), c.gbk) << c.text.toStdString();
        EXPECT_FALSE(lossy);
        bool invalid = true;
        EXPECT_EQ(codepage::toUnicode(c.gbk, &invalid), c.text) << c.gbk.toHex().constData();
        EXPECT_FALSE(invalid);
    }
    EXPECT_EQ(codepage::toUnicode(QByteArray("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(codepage::toUnicode(QByteArray("\0ab", 3)), QString());
    // A byte above the plain range is no plain text, even after plain ones.
    bool invalid = false;
    EXPECT_EQ(codepage::toUnicode(QByteArray("abc\xFF"), &invalid), QStringLiteral("abc?"));
    EXPECT_TRUE(invalid);
}
