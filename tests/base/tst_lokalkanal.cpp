// Local stream sockets without windows: lines from peers, stale socket files, paths that do
// not fit, and that only this user reaches the socket.
#include "base/lokalkanal.h"
#include "base/paths.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::LocalListener;

namespace {

// A client that sends in pieces and closes when the test says so.
struct Klient
{
    int fd = -1;
    explicit Klient(const QString &path)
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0)
            schliessen();
    }
    ~Klient() { schliessen(); }
    bool senden(const QByteArray &bytes) const
    {
        return ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    void schliessen()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// A socket file that nobody listens on any more, as a killed process leaves it.
bool totenSocketAnlegen(const QString &path)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = ::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok && QFile::exists(path);
}

QList<QByteArray> zeilenVon(const QSignalSpy &spy)
{
    QList<QByteArray> zeilen;
    for (const QList<QVariant> &aufruf : spy)
        zeilen.append(aufruf.at(0).toByteArray());
    return zeilen;
}

} // namespace

class TstLokalkanal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;
    QString pfad(const QString &name) const { return m_ordner.path() + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_ordner.isValid());
        qputenv("TMPDIR", m_ordner.path().toLocal8Bit());
        qunsetenv("TEMP");
        qunsetenv("TMP");
    }

    // The sender's bytes in pieces over one connection, then closed: complete lines arrive,
    // a half line at the end is dropped with the peer.
    void zeilen_data()
    {
        QTest::addColumn<QList<QByteArray>>("stuecke");
        QTest::addColumn<QList<QByteArray>>("zeilen");
        QTest::newRow("eine") << QList<QByteArray>{"nachVorne\n"} << QList<QByteArray>{"nachVorne"};
        QTest::newRow("zerteilt") << QList<QByteArray>{"nach", "Vor", "ne\nzwei\n"}
                                  << QList<QByteArray>{"nachVorne", "zwei"};
        QTest::newRow("halbe am Ende") << QList<QByteArray>{"a\nb"} << QList<QByteArray>{"a"};
        QTest::newRow("leere Zeile") << QList<QByteArray>{"\n"} << QList<QByteArray>{""};
        QTest::newRow("nichts") << QList<QByteArray>{} << QList<QByteArray>{};
    }
    void zeilen()
    {
        QFETCH(QList<QByteArray>, stuecke);
        QFETCH(QList<QByteArray>, zeilen);
        LocalListener hoerer;
        QVERIFY(hoerer.listen(pfad(QStringLiteral("zeilen"))));
        QSignalSpy spy(&hoerer, &LocalListener::lineReceived);
        Klient k(hoerer.path());
        QVERIFY(k.fd >= 0);
        QTRY_COMPARE(hoerer.peerCount(), 1);
        for (const QByteArray &s : stuecke) {
            QVERIFY(k.senden(s));
            QTest::qWait(5);
        }
        k.schliessen();
        // The peer is closed on its end, after everything it sent was read.
        QTRY_COMPARE(hoerer.peerCount(), 0);
        QCOMPARE(zeilenVon(spy), zeilen);
    }

    // A second connection delivers its line while a first peer stays silent or stops in
    // the middle of a line; a peer sending an endless line is dropped.
    void peersHaltenNichtAuf()
    {
        LocalListener hoerer;
        QVERIFY(hoerer.listen(pfad(QStringLiteral("peers"))));
        QSignalSpy spy(&hoerer, &LocalListener::lineReceived);
        Klient still(hoerer.path()), halb(hoerer.path()), flut(hoerer.path());
        QVERIFY(halb.senden("nachVo"));
        QTRY_COMPARE(hoerer.peerCount(), 3);

        bool geschrieben = false;
        QVERIFY(platform::localSocketSend(hoerer.path(), "nachVorne\n", 1000, &geschrieben));
        QVERIFY(geschrieben);
        QTRY_COMPARE(zeilenVon(spy), QList<QByteArray>{"nachVorne"});

        QVERIFY(flut.senden(QByteArray(LocalListener::kMaxLine + 1, 'x')));
        QTRY_COMPARE(hoerer.peerCount(), 2);
        QCOMPARE(spy.size(), 1);
    }

    // What a killed process leaves at the path is replaced; before, nobody answers there.
    void resteWerdenErsetzt_data()
    {
        QTest::addColumn<bool>("socket");
        QTest::newRow("socket") << true;
        QTest::newRow("datei") << false;
    }
    void resteWerdenErsetzt()
    {
        QFETCH(bool, socket);
        const QString p = pfad(QStringLiteral("rest"));
        if (socket) {
            QVERIFY(totenSocketAnlegen(p));
        } else {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(!platform::localSocketSend(p, "nachVorne\n", 1000));

        LocalListener hoerer;
        QVERIFY(hoerer.listen(p));
        QSignalSpy spy(&hoerer, &LocalListener::lineReceived);
        QVERIFY(platform::localSocketSend(p, "nachVorne\n", 1000));
        QTRY_COMPARE(spy.size(), 1);
        hoerer.close();
        QVERIFY(!QFile::exists(p));
    }

    void niemandHoert()
    {
        QVERIFY(!platform::localSocketSend(pfad(QStringLiteral("fehlt")), "nachVorne\n", 1000));
        QVERIFY(!platform::localSocketSend(pfad(QStringLiteral("kein/ordner")), {}, 1000));
        QVERIFY(!platform::localSocketSend(QString(), {}, 1000));
    }

    // A socket address holds 107 bytes and the terminating zero: one more fails cleanly.
    void zuLangerPfad()
    {
        const QString basis = m_ordner.path() + QLatin1Char('/');
        const int platz = int(sizeof(sockaddr_un::sun_path)) - 1 - int(QFile::encodeName(basis).size());
        QVERIFY(platz > 0);
        const QString passt = basis + QString(platz, QLatin1Char('p'));
        const QString zuLang = basis + QString(platz + 1, QLatin1Char('z'));

        QVERIFY(platform::localSocketPathFits(passt));
        QVERIFY(!platform::localSocketPathFits(zuLang));

        LocalListener hoerer;
        QVERIFY(!hoerer.listen(zuLang));
        QVERIFY(!hoerer.isListening());
        QVERIFY(!QFile::exists(zuLang));
        QVERIFY(!platform::localSocketSend(zuLang, "nachVorne\n", 1000));

        QVERIFY(hoerer.listen(passt));
        QSignalSpy spy(&hoerer, &LocalListener::lineReceived);
        QVERIFY(platform::localSocketSend(passt, "nachVorne\n", 1000));
        QTRY_COMPARE(spy.size(), 1);
    }

    // The socket sits in the private per-user folder and is the user's alone.
    void nurFuerDenBenutzer()
    {
        const QString p = platform::localSocketPath(QStringLiteral("quendra-probe"));
        QCOMPARE(platform::folderOf(p), TempOrdner());
        QVERIFY(TempOrdner().startsWith(m_ordner.path() + QLatin1Char('/')));

        LocalListener hoerer;
        QVERIFY(hoerer.listen(p));
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(TempOrdner()).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::getuid());
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
        QCOMPARE(::lstat(QFile::encodeName(p).constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
        QCOMPARE(st.st_uid, ::getuid());
        QCOMPARE(st.st_mode & 0077, mode_t(0));
    }

    // Closing removes only the file it made: another listener that took the path over
    // stays reachable.
    void schliessenLaesstFremdeDatei()
    {
        const QString p = pfad(QStringLiteral("uebernommen"));
        LocalListener alt, neu;
        QVERIFY(alt.listen(p));
        QVERIFY(neu.listen(p));
        alt.close();
        QVERIFY(QFile::exists(p));
        QSignalSpy spy(&neu, &LocalListener::lineReceived);
        QVERIFY(platform::localSocketSend(p, "da\n", 1000));
        QTRY_COMPARE(spy.size(), 1);
    }

    // A receiver may end the listener while further lines of the same read wait.
    void empfaengerLoeschtHoerer()
    {
        auto *hoerer = new LocalListener;
        QVERIFY(hoerer->listen(pfad(QStringLiteral("weg"))));
        int zeilen = 0;
        connect(hoerer, &LocalListener::lineReceived, this, [&] {
            ++zeilen;
            delete hoerer;
        });
        QVERIFY(platform::localSocketSend(pfad(QStringLiteral("weg")), "a\nb\nc\n", 1000));
        QTRY_COMPARE(zeilen, 1);
        QVERIFY(!QFile::exists(pfad(QStringLiteral("weg"))));
    }
};

QTEST_GUILESS_MAIN(TstLokalkanal)
#include "tst_lokalkanal.moc"
