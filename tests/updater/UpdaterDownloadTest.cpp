/*
 * Runs the updater's window and its entry point against a local HTTPS server, from the download to
 * the installed files. Packages are written into the folder the server serves, fetched over TLS,
 * saved as upsoft.zip in the program folder and unpacked there. The server and its folder are
 * shared by the whole suite, while each test has its own program folder. The CA file is a setting
 * outside the fixture, so it is set before each test and reset after it. Message boxes are
 * recorded, and some tests use them as the moment to act.
 */
#include "updater/MainUpSoft.h"
#include "updater/UpdaterMain.h"

#include "UpdaterTestSupport.h"
#include "platform/Http.h"
#include "support/LoopbackHttpsServer.h"

#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Serves the files of the folder it is given, an error page under status 200, and
// a body that stalls after its first bytes.
const char *ServerScript = R"PY(
import http.server, os, ssl, sys, time
folder = sys.argv[3]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args): pass
    def do_GET(self):
        if self.path == "/error-page":
            page = b"<html><body>The page is not here.</body></html>"
            self.send_response(200); self.send_header("Content-Length", str(len(page))); self.end_headers()
            self.wfile.write(page)
        elif self.path == "/stall":
            self.send_response(200); self.send_header("Content-Length", "100000"); self.end_headers()
            self.wfile.write(b"PK" * 5); self.wfile.flush()
            time.sleep(8)
        else:
            name = os.path.join(folder, os.path.basename(self.path))
            if not os.path.isfile(name):
                self.send_error(404); return
            with open(name, "rb") as f: body = f.read()
            self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
            self.wfile.write(body)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// Makes a program of at least 300,000 bytes, so that its download moves the bar in several steps.
// The loop ends near i = 31,400, where i * 7919 is about 249 million and still fits an int.
QByteArray largeProgram()
{
    QByteArray program;
    for (int i = 0; program.size() < 300'000; ++i)
        program += QByteArray::number(i * 7919) + '\n';
    return program;
}

// Finds the window that UpdaterMain creates itself and does not hand out. The result is null
// before that window exists and after it is gone.
TfmMainUpSoft *updaterWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TfmMainUpSoft *>(widget))
            return window;
    return nullptr;
}

class UpdaterDownload : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The folder comes first because the server is given its path; the teardown drops them in
        // the opposite order.
        s_served = std::make_unique<QTemporaryDir>();
        s_server = std::make_unique<LoopbackHttpsServer>(ServerScript, QStringList {s_served->path()});
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        s_served.reset();
    }

    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so the tests can use the server
        // without checking it again.
        if (!s_server->running())
            GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
        ASSERT_TRUE(m_folder.isValid());
        http::setCaFileForTests(s_server->caFile());
        m_before = m_folder.files();
    }
    // Otherwise the setting would outlive the fixture and reach tests that run later in this
    // program.
    void TearDown() override { http::setCaFileForTests(QString()); }

    // The port is known only once the server runs, because the script binds port 0 and prints the
    // one it was given.
    static QString url(const QString &path, const char *host = "127.0.0.1")
    {
        return QStringLiteral("https://%1:%2%3").arg(host).arg(s_server->port()).arg(path);
    }
    // Returns the path on disk, not the address; the server finds the file under "/" and the same
    // name. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    static QString serve(const QString &name, const std::vector<ZipEntry> &entries)
    {
        EXPECT_TRUE(writeZip(s_served->filePath(name), entries));
        return s_served->filePath(name);
    }

    // Runs the updater's entry point on the address, as its command line.
    int runUpdater(const QString &address)
    {
        // argv needs writable characters, so the two arrays own them until UpdaterMain returns.
        // The call blocks while the updater runs: whatever a test wants done meanwhile has to be
        // queued beforehand or done from a box.
        QByteArray program("LcAutoUpSoft");
        QByteArray argument = address.toUtf8();
        char *argv[] = {program.data(), argument.data(), nullptr};
        return UpdaterMain(2, argv, m_folder.path());
    }

    // Shows the window on the address and waits until it has said something.
    void runWindow(TfmMainUpSoft &window, const BoxRecorder &boxes)
    {
        window.show();
        // The wait runs the event loop, which the window's timer needs. The limit has to be longer
        // than the read time-out that the stalled download runs into.
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes().empty(), 20000);
    }

    static inline std::unique_ptr<QTemporaryDir> s_served;
    static inline std::unique_ptr<LoopbackHttpsServer> s_server;
    ProgramFolder m_folder;
    QMap<QString, QByteArray> m_before;
};

TEST_F(UpdaterDownload, FailedDownloadsSayWhyAndSaveNothing)
{
    struct Case
    {
        const char *what;
        QString address;
        bool trusted;
        const char *errorPart;
    };
    // The stalled reply announces 100,000 bytes, sends 10 and then sleeps for 8 seconds, so the
    // read time-out has to be shorter than that to be reported. The two certificate cases ask for
    // a page that would otherwise load, which leaves the certificate as the only cause of failure.
    const Case cases[] = {
        {"server stalls", url("/stall"), true, "timed out"},
        {"connection refused", QStringLiteral("https://127.0.0.1:%1/upsoft.zip").arg(closedLoopbackPort()), true,
            "connect"},
        {"status 404", url("/missing.zip"), true, "404"},
        {"certificate not trusted", url("/error-page"), false, "certificate"},
        // The certificate names only the address, not this name for it.
        {"wrong host name", url("/error-page", "localhost"), true, "localhost"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces what SetUp set and has to come before the window starts its download.
        http::setCaFileForTests(c.trusted ? s_server->caFile() : QString());
        BoxRecorder boxes;
        TfmMainUpSoft window(c.address, m_folder.path());
        runWindow(window, boxes);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(QLatin1String(c.errorPart), Qt::CaseInsensitive))
            << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(boxes.boxes()[0].caption, "提示");
        EXPECT_EQ(boxes.boxes()[0].icon, upsoft::BoxIcon::Warning);
        // This also covers the stalled case, whose first bytes must not stay behind as a package.
        EXPECT_EQ(m_folder.files(), m_before);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.findChild<QToolButton *>("btnUpSoft")->isEnabled());
    }
}

TEST_F(UpdaterDownload, AnErrorPageIsSavedButNotInstalled)
{
    BoxRecorder boxes;
    TfmMainUpSoft window(url("/error-page"), m_folder.path());
    runWindow(window, boxes);
    // Status 200 makes the download itself a success, so the page is saved. The unpacking then
    // refuses it with the first box, and the report that the upgrade failed follows as the second.
    EXPECT_EQ(boxes.texts(), (QStringList {"不是有效的备份压缩文件！", "升级失败！"}));
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].icon, upsoft::BoxIcon::Information);
    EXPECT_EQ(boxes.boxes()[1].icon, upsoft::BoxIcon::Warning);
    auto expected = m_before;
    // The keys of files() are relative to the folder above the program folder, hence the
    // "program/" in front.
    expected.insert("program/upsoft.zip", "<html><body>The page is not here.</body></html>");
    EXPECT_EQ(m_folder.files(), expected);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.findChild<QToolButton *>("btnUpSoft")->isEnabled());
}

// The window keeps answering while the server is silent: closing it gives the
// download up, before the read time-out would have ended it with a message.
TEST_F(UpdaterDownload, ClosingTheWindowGivesADownloadUp)
{
    BoxRecorder boxes;
    TfmMainUpSoft window(url("/stall"), m_folder.path());
    auto *bar = window.findChild<QProgressBar *>("progDownfile");
    auto *exit = window.findChild<QToolButton *>("btnExit");
    // The bar's first change shows that the first bytes have arrived, so the click falls in the
    // middle of the download. Queuing it lets the progress call return before the window is
    // closed.
    QObject::connect(bar, &QProgressBar::valueChanged, exit, [exit] {
        QTimer::singleShot(0, exit, [exit] { QTest::mouseClick(exit, Qt::LeftButton); });
    });
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 20000);
    // A hidden window does not yet mean that the download has ended; the enabled button does. The
    // window is a local variable and must not be destroyed before that.
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QToolButton *>("btnUpSoft")->isEnabled(), 20000);
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(m_folder.files(), m_before);
}

TEST_F(UpdaterDownload, TheUpdaterInstallsThePackageWithLiveProgressAndEnds)
{
    const QByteArray program = largeProgram();
    const QString package = serve("good.zip", {{"LcSkd", program}, {"data/x.txt", "new data"}});
    QList<int> positions;
    int maximum = -1;
    // Once the loop runs, the window exists: follow its bar.
    QTimer::singleShot(0, qApp, [&] {
        auto *bar = updaterWindow()->findChild<QProgressBar *>("progDownfile");
        // The maximum is noted at each change because the bar no longer exists when runUpdater
        // returns.
        QObject::connect(bar, &QProgressBar::valueChanged, [&, bar](int value) {
            positions << value;
            maximum = bar->maximum();
        });
    });
    // The success message has to come while the window is still on screen.
    BoxRecorder boxes([](const upsoft::Box &) { EXPECT_TRUE(updaterWindow()->isVisible()); });
    EXPECT_EQ(runUpdater(url("/good.zip")), 0);

    EXPECT_EQ(boxes.texts(), QStringList {"升级成功,请重新运行软件！"});
    ASSERT_FALSE(boxes.boxes().empty());
    EXPECT_EQ(boxes.boxes()[0].caption, "提示");
    EXPECT_EQ(boxes.boxes()[0].icon, upsoft::BoxIcon::Warning);
    EXPECT_TRUE(boxes.boxes()[0].topmost);
    auto expected = m_before;
    expected.insert("program/LcSkd", program);
    expected.insert("program/data/x.txt", "new data");
    // The package stays in the program folder, byte for byte as it was served.
    expected.insert("program/upsoft.zip", readFile(package));
    EXPECT_EQ(m_folder.files(), expected);
    EXPECT_EQ(m_folder.entries(), (QStringList {"LcSkd", "data", "readme.txt", "upsoft.zip"}));
    EXPECT_EQ(updaterWindow(), nullptr);

    // The bar rose in steps to the package's size and went back to 0 at the end.
    EXPECT_EQ(maximum, readFile(package).size());
    // At least one partial step, the full size and the final 0. Once that 0 is taken off, the rest
    // has to rise: the first value lies between 0 and the maximum, and the last equals it.
    ASSERT_GE(positions.size(), 3);
    EXPECT_EQ(positions.last(), 0);
    positions.removeLast();
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GT(positions.first(), 0);
    EXPECT_LT(positions.first(), maximum);
    EXPECT_EQ(positions.last(), maximum);
}

TEST_F(UpdaterDownload, TheUpdaterRefusesAPackageThatLeavesItsFolder)
{
    serve("escape.zip", {{"LcSkd", "new program"}, {"../x", "outside"}});
    // The user gives up after the failure, as with the exit button.
    BoxRecorder boxes([](const upsoft::Box &box) {
        // The first box only names the bad entry. The click waits for the second one, and without
        // it runUpdater would not return, since the window stays open after a failure.
        if (box.text != QStringLiteral("升级失败！"))
            return;
        auto *exit = updaterWindow()->findChild<QToolButton *>("btnExit");
        QTimer::singleShot(0, exit, [exit] { QTest::mouseClick(exit, Qt::LeftButton); });
    });
    // The exit code is 0 here as well, so it does not tell whether the package was installed.
    EXPECT_EQ(runUpdater(url("/escape.zip")), 0);

    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains("../x"));
    EXPECT_EQ(boxes.boxes()[1].text, "升级失败！");
    auto expected = m_before;
    expected.insert("program/upsoft.zip", readFile(s_served->filePath("escape.zip")));
    EXPECT_EQ(m_folder.files(), expected);
    EXPECT_EQ(readFile(m_folder.filePath("LcSkd")), QByteArray("old program"));
    EXPECT_EQ(updaterWindow(), nullptr);
}

} // namespace
