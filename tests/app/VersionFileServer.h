#pragma once

#include "support/LoopbackHttpsServer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A loopback HTTPS server that serves the files a test puts into its folder, by
// their path; "/stall" sends a few bytes and then nothing for half a minute.
class VersionFileServer
{
public:
    VersionFileServer()
        : m_server(Script, {m_folder.path()})
    { }

    bool running() const { return m_server.running(); }
    QString caFile() const { return m_server.caFile(); }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.port()); }
    QString address(const QString &path) const { return base() + path; }

    // Serves `content` at `path` from now on and returns the address.
    QString serve(const QString &path, const QByteArray &content) const
    {
        const QString file = m_folder.filePath(path.mid(1));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(content);
        return address(path);
    }

    // A date of the form yyyymmdd moved by whole days.
    static int DateNumberAfter(int dateNumber, int days)
    {
        const QDate date = QDate(dateNumber / 10000, dateNumber / 100 % 100, dateNumber % 100).addDays(days);
        return date.year() * 10000 + date.month() * 100 + date.day();
    }

private:
    static constexpr const char *Script = R"PY(
import http.server, ssl, sys, os, time
folder = sys.argv[3]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args): pass
    def do_GET(self):
        if self.path == "/stall":
            self.send_response(200); self.send_header("Content-Length", "1000"); self.end_headers()
            self.wfile.write(b"[HTTP]\n"); self.wfile.flush(); time.sleep(30); return
        name = os.path.normpath(self.path.lstrip("/"))
        path = os.path.join(folder, name)
        if name.startswith("..") or not os.path.isfile(path):
            self.send_error(404); return
        body = open(path, "rb").read()
        self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
        self.wfile.write(body)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
server.handle_error = lambda *args: None  # clients that give a download up
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

    QTemporaryDir m_folder;
    LoopbackHttpsServer m_server;
};
