#include "app/LcprjStart.h"

#include "app/SingleInstance.h"
#include "model/UnitWords.h"
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "platform/ProgramTitle.h"
#include "support/NotifyRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// Settings held in memory; every read and write is counted per section and key.
class MemoryIni : public ini::TIniBackend
{
public:
    std::optional<QString> readValue(const QString &, const QString &section, const QString &key) override
    {
        ++reads[section + QLatin1Char('/') + key];
        const auto found = values.find(section + QLatin1Char('/') + key);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
    bool writeValue(const QString &, const QString &section, const QString &key, const QString &value) override
    {
        ++writes[section + QLatin1Char('/') + key];
        values[section + QLatin1Char('/') + key] = value;
        return true;
    }

    std::map<QString, QString> values;
    std::map<QString, int> reads;
    std::map<QString, int> writes;
};

// A program folder of its own, with a branding file whose title no other test
// uses, so that single-instance sockets of parallel tests never meet.
class StartFixture : public ::testing::Test
{
protected:
    StartFixture()
        : m_backend(&settings)
    {
        datetime::setNowSource([] { return 46000.75; });
    }
    ~StartFixture() override { datetime::setNowSource({}); }

    void brand()
    {
        title = QStringLiteral("LcSkdTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QFile file(folder.filePath(QStringLiteral("lcsoftname.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[softname]\nname=" + title.toUtf8() + "\n");
        programFolder = std::make_unique<ScopedProgramFolder>(folder.path());
    }

    QTemporaryDir folder;
    QString title;
    std::unique_ptr<ScopedProgramFolder> programFolder;
    MemoryIni settings;
    NotifyRecorder notifications;

private:
    ini::ScopedIniBackend m_backend;
};

} // namespace

TEST(LcprjStartQuotes, OneQuoteIsRemovedFromEachEndAndNothingElse)
{
    const std::tuple<QString, QString> cases[] = {
        {QStringLiteral("\"/p/a b.prt\""), QStringLiteral("/p/a b.prt")},
        {QStringLiteral("/p/a b.prt"), QStringLiteral("/p/a b.prt")},
        {QStringLiteral("\"/p/a.prt"), QStringLiteral("/p/a.prt")},
        {QStringLiteral("/p/a.prt\""), QStringLiteral("/p/a.prt")},
        {QStringLiteral(" /p/a.prt "), QStringLiteral(" /p/a.prt ")},
        {QStringLiteral("\"\"/p/a.prt\"\""), QStringLiteral("\"/p/a.prt\"")},
        {QStringLiteral("\""), QString()},
        {QString(), QString()},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(TLcprjStart::StripQuotes(line), expected) << qPrintable(line);
}

TEST(LcprjStartBudget, OnlyTheExactHandOffFileNameIsKept)
{
    CreateProgramObjects();
    struct Case
    {
        QString line;
        bool handOff;
        QString path;
    };
    const Case cases[] = {
        {QStringLiteral("\"/budget/x y/sjms-wljh.dbf\""), true, QStringLiteral("/budget/x y/sjms-wljh.dbf")},
        {QStringLiteral("/budget/sjms-wljh.dbf"), true, QStringLiteral("/budget/sjms-wljh.dbf")},
        {QStringLiteral("C:\\budget\\sjms-wljh.dbf"), true, QStringLiteral("C:\\budget\\sjms-wljh.dbf")},
        {QStringLiteral("sjms-wljh.dbf"), true, QStringLiteral("sjms-wljh.dbf")},
        {QStringLiteral("/other/SJMS-WLJH.DBF"), false, QStringLiteral("sjms-wljh.dbf")},
        {QStringLiteral("/other/sjms-wljh.dbf.prt"), false, QStringLiteral("sjms-wljh.dbf")},
        {QString(), false, QStringLiteral("sjms-wljh.dbf")},
    };
    TLcprjStart start;
    for (const Case &c : cases) {
        EXPECT_EQ(start.IsBudgetHandOff(c.line), c.handOff) << qPrintable(c.line);
        // A refused name leaves the path of the last hand-off file.
        EXPECT_EQ(GetBudgetHandOffPath(), c.path) << qPrintable(c.line);
    }
    DestroyProgramObjects();
}

TEST_F(StartFixture, TheUpdateCheckRunsOnceADayAndRecordsTheDay)
{
    struct Case
    {
        std::optional<QString> stored;
        bool runs;
    };
    const Case cases[] = {{std::nullopt, true}, {QStringLiteral("-1"), true}, {QStringLiteral("45999"), true},
        {QStringLiteral("46000"), false}, {QStringLiteral("46001"), false}, {QStringLiteral("soon"), true}};
    for (const Case &c : cases) {
        settings.values.clear();
        settings.writes.clear();
        if (c.stored)
            settings.values[QStringLiteral("UpSoftInf/UpDateTime")] = *c.stored;
        TLcprjStart().CheckForUpdate();
        const QString key = QStringLiteral("UpSoftInf/UpDateTime");
        EXPECT_EQ(settings.writes[key], c.runs ? 1 : 0) << qPrintable(c.stored.value_or(QStringLiteral("none")));
        if (c.runs) {
            EXPECT_EQ(settings.values[key], QStringLiteral("46000"));
        }
    }
}

TEST_F(StartFixture, UnderABrandingFileTheUpdateDayIsNeitherReadNorWritten)
{
    brand();
    EXPECT_TRUE(TLcprjStart().CheckStart());
    EXPECT_EQ(settings.reads[QStringLiteral("UpSoftInf/UpDateTime")], 0);
    EXPECT_EQ(settings.writes[QStringLiteral("UpSoftInf/UpDateTime")], 0);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(StartFixture, ASecondInstanceIsToldAndRaisesTheFirst)
{
    brand();
    int raised = 0;
    TSingleInstance first(title);
    ASSERT_TRUE(first.Listen([&raised] { ++raised; }));

    EXPECT_FALSE(TLcprjStart().CheckStart());
    ASSERT_EQ(notifications.messages().size(), 1u);
    const notify::Message &message = notifications.last();
    EXPECT_EQ(message.text, QStringLiteral("该程序已经运行！"));
    EXPECT_EQ(message.caption, QStringLiteral("警告"));
    EXPECT_EQ(message.icon, notify::Icon::Warning);
    EXPECT_EQ(message.buttons, notify::Buttons::Ok);
    EXPECT_TRUE(QTest::qWaitFor([&raised] { return raised == 1; }, 5000));
    EXPECT_TRUE(settings.reads.empty());
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(StartFixture, AnotherTitleStartsBesideARunningInstance)
{
    brand();
    TSingleInstance other(title + QStringLiteral("-other"));
    ASSERT_TRUE(other.Listen({}));
    EXPECT_TRUE(TLcprjStart().CheckStart());
    EXPECT_TRUE(notifications.empty());
}

TEST(SingleInstance, TheSocketIsFreeAgainOnceTheFirstHasEnded)
{
    const QString title = QStringLiteral("LcSkdTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        TSingleInstance first(title);
        ASSERT_TRUE(first.Listen({}));
        TSingleInstance second(title);
        EXPECT_TRUE(second.IsOtherRunning());
        EXPECT_FALSE(second.Listen({}));
    }
    TSingleInstance later(title);
    EXPECT_FALSE(later.IsOtherRunning());
    EXPECT_TRUE(later.Listen({}));
}
